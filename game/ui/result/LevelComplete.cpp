/*
 * Runs the end-of-level screen from the first completed-level event to one of its exits.
 * ResultSequence reveals the parts in timed steps, pays a random reward and then offers buttons
 * that depend on a win, a bonus level or an ordinary failure. Payments go through CoinManager,
 * whose onCoinChanged comes back here to build the total. The exits report that total, hide the
 * screen and fire the event that opens the skin panel or reloads the level.
 */
#include "game/ui/result/LevelComplete.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Static.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/ads/WatchAdButton.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/ui/wallet/CoinManager.h"
#include "game/ui/common/Visibility.h"

#include <string>

namespace vorn {

using ui::Show;
using ui::ShowOwner;
using ui::Shown;

namespace {

// The event keeps run-long listeners across scenes, but each World starts it empty.
const bool kResetsAfterCollected = [] {
    eng::StaticResets::Add([] { LevelComplete::AfterCollectedLevelReward.Clear(); });
    return true;
}();

}  // namespace

// A base reward of 265 (a draw of 53 times the win multiplier 5) gives an extra 318, paid on top
// of the base and not instead of it.
int LevelComplete::ExtraRewardFor(int baseReward) {
    return static_cast<int>(static_cast<float>(baseReward) * kExtraMultiplier);
}

void LevelComplete::Awake() {
    static_cast<void>(kResetsAfterCollected);
    // Must outlast the SetActive(false) at the end of Awake: this handler is what activates the
    // screen again.
    Keep(EventManager::onLevelCompleted.Subscribe(this, &LevelComplete::OnLevelCompleted));
    if (eng::Button* b = noThanksButton.get()) Keep(b->onClick.Subscribe(this, &LevelComplete::NoThanksClick));
    if (eng::Button* b = nextButton.get()) Keep(b->onClick.Subscribe(this, &LevelComplete::NextClick));
    if (eng::Button* b = retryButton.get()) Keep(b->onClick.Subscribe(this, &LevelComplete::RetryClick));
    ShowOwner(rewarded_ExtraMoneyButton, false);
    ShowOwner(rewarded_skipButton, false);
    ShowOwner(noThanksButton, false);
    ShowOwner(nextButton, false);
    ShowOwner(retryButton, false);
    Show(background, false);
    Show(successParent, false);
    Show(failParent, false);
    gameObject().SetActive(false);
}

// Activation in OnLevelCompleted leads here before ResultSequence pays anything, so the total
// starts at zero and still catches the level reward.
void LevelComplete::OnEnable() {
    totalCollectedCoins = 0;
    KeepWhileEnabled(EventManager::onCoinChanged.Subscribe(this, &LevelComplete::OnCoinChanged));
}

void LevelComplete::OnCoinChanged(int delta, int) { totalCollectedCoins += delta; }

void LevelComplete::OnLevelCompleted(LevelCompleteInfo info) {
    if (panelOpened) return;
    panelOpened = true;
    EventManager::Fire_onResetRewardedVideoWatchCount();
    levelCompleteInfo = info;
    gameObject().SetActive(true);
    StartRoutine(ResultSequence());
}

eng::Routine LevelComplete::ResultSequence() {
    co_await eng::Seconds(kBeforeBackground);
    Show(background, true);
    co_await eng::Seconds(kBeforeResultArt);
    Show(levelCompleteInfo.isSuccess ? successParent : failParent, true);
    co_await eng::Seconds(kBeforeReward);

    coinDelta = eng::Random::Int(kMinReward, kMaxReward);
    if (levelCompleteInfo.isSuccess) coinDelta *= kWinMultiplier;
    // The balance is stored before the count-up starts, so the animation is display only and
    // cutting it short costs the player nothing.
    CoinManager::SetDeltaCoin(coinDelta);
    Show(coinEarningsArea, true);
    co_await eng::Seconds(kBeforeCountUp);
    EventManager::Fire_onCoinEarningsAnimate(coinDelta);
    co_await eng::Seconds(kBeforeOffer);

    if (levelCompleteInfo.isSuccess) {
        watchAdCoinDelta = ExtraRewardFor(coinDelta);
        if (eng::Text* text = watchAdExtraText.get()) text->text = "+" + std::to_string(watchAdCoinDelta);
        // The reward callback may run after this screen is gone, so it holds a Ref and checks it
        // instead of capturing this.
        const eng::Ref<LevelComplete> self(this);
        if (WatchAdButton* extra = rewarded_ExtraMoneyButton.get()) {
            extra->Activate(kExtraMoneyPlacement, [self] {
                if (LevelComplete* screen = self.get()) screen->ExtraMoneyRewarded();
            });
        }
        co_await eng::Seconds(kBeforeNoThanks);
        // If the video was rewarded during the wait, ExtraMoneyRewarded has already hidden its
        // button, and a late no-thanks button must not appear beside the next button.
        if (Shown(rewarded_ExtraMoneyButton)) ShowOwner(noThanksButton, true);
    } else if (GameManager::IsCurrentSceneBonusLevel()) {
        ShowOwner(rewarded_skipButton, false);
        ShowOwner(retryButton, false);
        ShowOwner(nextButton, true);
    } else if (!levelCompleteInfo.isProgressive) {
        const eng::Ref<LevelComplete> self(this);
        if (WatchAdButton* skip = rewarded_skipButton.get()) {
            skip->Activate(kSkipPlacement, [self] {
                if (LevelComplete* screen = self.get()) screen->SkipRewarded();
            });
        }
        ShowOwner(retryButton, true);
    }
}

void LevelComplete::ExtraMoneyRewarded() {
    CoinManager::SetDeltaCoin(watchAdCoinDelta);
    // CountUp takes an absolute goal, so the sum is sent: after a base of 265 and an extra 318,
    // the label runs on from 265 to 583.
    EventManager::Fire_onCoinEarningsAnimate(coinDelta + watchAdCoinDelta);
    ShowOwner(rewarded_ExtraMoneyButton, false);
    ShowOwner(noThanksButton, false);
    if (gameObject().activeInHierarchy()) StartRoutine(ShowNextAfterExtra());
}

eng::Routine LevelComplete::ShowNextAfterExtra() {
    co_await eng::Seconds(kBeforeNextAfterExtra);
    ShowOwner(nextButton, true);
}

void LevelComplete::SkipRewarded() {
    gameObject().SetActive(false);
    // Turns the failure into a win before the info is passed on, so the skin panel awards win
    // points. Hiding the screen first does not lose the total, which is cleared only in OnEnable.
    levelCompleteInfo.isSuccess = true;
    RaiseCollected();
    EventManager::Fire_onOpenSkinPanel(levelCompleteInfo);
}

void LevelComplete::NoThanksClick() {
    ShowOwner(rewarded_ExtraMoneyButton, false);
    NextClick();
}

void LevelComplete::NextClick() {
    RaiseCollected();
    gameObject().SetActive(false);
    EventManager::Fire_onOpenSkinPanel(levelCompleteInfo);
}

void LevelComplete::RetryClick() {
    RaiseCollected();
    gameObject().SetActive(false);
    EventManager::Fire_onReloadLevel();
}

void LevelComplete::RaiseCollected() { AfterCollectedLevelReward.Invoke(totalCollectedCoins); }

}  // namespace vorn
