/*
 * Hides its own object after subscribing to onLevelCompleted, whose handler activates it again for
 * a win or a loss.
 */
#include "game/ui/wallet/MoneyPanel.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"

namespace vorn {

void MoneyPanel::Awake() {
    Keep(EventManager::onLevelCompleted.Subscribe(this, &MoneyPanel::OnLevelCompleted));
    gameObject().SetActive(false);
}

void MoneyPanel::OnLevelCompleted(LevelCompleteInfo) { gameObject().SetActive(true); }

}  // namespace vorn
