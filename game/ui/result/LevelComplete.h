#pragma once
// The screen after a level: it pays the level reward, counts it up through the coin-earnings block, offers a
// rewarded video (extra coins after a win, skipping a failed level) and hands on to the skin progress panel or a
// reload. Only the first result of a scene is shown; a death after a win changes nothing here.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LevelCompleteInfo.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace vorn {

class WatchAdButton;

class LevelComplete : public eng::Component {
public:
    static constexpr const char* kExtraMoneyPlacement = "LevelComplete_ExtraMoney";
    static constexpr const char* kSkipPlacement = "LevelFailed_Skip";
    static constexpr int kMinReward = 50;
    static constexpr int kMaxReward = 59;
    static constexpr int kWinMultiplier = 5;
    static constexpr float kExtraMultiplier = 1.2f;
    // The result sequence's pauses, in scaled seconds.
    static constexpr double kBeforeBackground = 0.8;
    static constexpr double kBeforeResultArt = 0.4;
    static constexpr double kBeforeReward = 0.4;
    static constexpr double kBeforeCountUp = 0.3;
    static constexpr double kBeforeOffer = 1.4;
    static constexpr double kBeforeNoThanks = 1.5;
    static constexpr double kBeforeNextAfterExtra = 1.0;

    // Raised with totalCollectedCoins when the player leaves the screen. Listeners live for the run (analytics),
    // so it keeps them across scenes; a new World starts it empty.
    static inline eng::Event<int> AfterCollectedLevelReward;

    eng::Ref<eng::GameObject> background, successParent, failParent, coinEarningsArea;
    eng::Ref<WatchAdButton> rewarded_ExtraMoneyButton;
    eng::Ref<eng::Text> watchAdExtraText;
    eng::Ref<eng::Button> noThanksButton, nextButton;
    eng::Ref<WatchAdButton> rewarded_skipButton;
    eng::Ref<eng::Button> retryButton;

    // Every coin change seen while the screen is shown.
    int totalCollectedCoins = 0;
    LevelCompleteInfo levelCompleteInfo;
    bool panelOpened = false;
    int coinDelta = 0;
    int watchAdCoinDelta = 0;

    // The extra reward offered for a base win reward: ×1.2 in single precision, truncated.
    static int ExtraRewardFor(int baseReward);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnLevelCompleted(LevelCompleteInfo info);
    void OnCoinChanged(int delta, int finalCount);
    eng::Routine ResultSequence();
    eng::Routine ShowNextAfterExtra();

    void ExtraMoneyRewarded();
    void SkipRewarded();
    void NoThanksClick();
    void NextClick();
    void RetryClick();
    void RaiseCollected();
};

}  // namespace vorn
