/*
 * Runs the reward screen from level completion to leaving it. Awake hides the pieces,
 * OnLevelCompleted starts Sequence, and Sequence draws and pays coinDelta, which OnNext later
 * hands to its listeners before asking for the next level.
 */
#include "game/levels/tutorial/TutorialCompleteParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/ui/wallet/CoinManager.h"
#include "game/ui/common/Visibility.h"

namespace vorn {

using ui::Show;

void TutorialCompleteParent::Awake() {
    Keep(EventManager::onLevelCompleted.Subscribe(this, &TutorialCompleteParent::OnLevelCompleted));
    if (eng::Button* button = nextButton.get()) {
        Keep(button->onClick.Subscribe(this, &TutorialCompleteParent::OnNext));
        button->gameObject().SetActive(false);
    }
    Show(background, false);
    Show(successParent, false);
    Show(coinEarningsArea, false);
    gameObject().SetActive(false);
}

// A screen opens once per scene.
void TutorialCompleteParent::OnLevelCompleted(LevelCompleteInfo) {
    if (opened_) return;
    opened_ = true;
    // Awake left this object inactive, so it is switched on before the routine that runs on it
    // starts.
    gameObject().SetActive(true);
    Show(deactivateCanvas, false);
    StartRoutine(Sequence());
}

eng::Routine TutorialCompleteParent::Sequence() {
    // Counted from completion, the coins are paid at 1.6 s (0.8 + 0.4 + 0.4), the count-up starts
    // at 1.9 s and the button appears at 3.3 s.
    co_await eng::Seconds(kBackgroundDelay);
    Show(background, true);
    co_await eng::Seconds(kSuccessDelay);
    Show(successParent, true);
    co_await eng::Seconds(kCoinsDelay);
    // A draw of 52 gives 5 x 52 = 260 coins.
    coinDelta = kRewardStep * eng::Random::Int(kMinRewardSteps, kMaxRewardSteps);
    CoinManager::SetDeltaCoin(coinDelta);
    Show(coinEarningsArea, true);
    co_await eng::Seconds(kCountUpDelay);
    EventManager::Fire_onCoinEarningsAnimate(coinDelta);
    co_await eng::Seconds(kNextButtonDelay);
    if (eng::Button* button = nextButton.get()) button->gameObject().SetActive(true);
}

// Leaving twice would ask for two scene loads.
void TutorialCompleteParent::OnNext() {
    if (left_) return;
    left_ = true;
    AfterCollectedLevelReward.Invoke(coinDelta);
    EventManager::Fire_onNextLevel();
}

}  // namespace vorn
