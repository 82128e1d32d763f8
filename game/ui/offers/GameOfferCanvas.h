#pragma once
// The bonus-level offer between levels: the level's controller names its offer when the scene begins; after the
// skin progress panel this canvas shows it and lets the player watch a video to play that bonus level instead of
// going straight on. A level without an offer goes on at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/SceneIndex.h"

#include <string>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace vorn {

class GameOffer;
class WatchAdButton;

class GameOfferCanvas : public eng::Component {
public:
    static constexpr const char* kPlacementPrefix = "GameOffer_";
    static constexpr double kBeforeWatchAd = 0.5;
    static constexpr double kBeforeNoThanks = 1.5;

    eng::Ref<eng::Text> gameNameText, additionInfo;
    // Its children hold the "video player": an image showing the offer's sample video still, when one exists.
    eng::Ref<eng::Button> videoAreaButton;
    eng::Ref<WatchAdButton> watchAdButton;
    eng::Ref<eng::Button> noThanksButton;
    // Owned by the level's controller, which lives as long as the scene.
    GameOffer* gameOffer = nullptr;

protected:
    void Awake() override;

private:
    void OnGameOfferAfterGame(GameOffer* offer);
    void OnOpenGameOfferPanel(LevelCompleteInfo info);
    void ShowSampleVideo();
    eng::Routine OfferRoutine(std::string placement, SceneIndex bonusScene);
    void VideoAreaClick();
    void NoThanksClick();
};

}  // namespace vorn
