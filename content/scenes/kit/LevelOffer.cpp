/*
 * Loads the asset once and points both offer fields at the result, so the platforms cannot differ.
 */
#include "content/scenes/kit/LevelOffer.h"

#include "game/core/GameOffer.h"
#include "game/core/VornGamesManager.h"

namespace vorn {

void LevelOffer::Author(VornGamesManager& controller, const char* asset) {
    controller.gameOfferOnEnd = GameOffer::Load(asset);
    controller.gameOfferOnEnd_ios = controller.gameOfferOnEnd;
}

}  // namespace vorn
