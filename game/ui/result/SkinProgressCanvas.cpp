/*
 * Shows the first upgradable skin and counts points into its bar. OnOpenSkinPanel fixes the
 * level's points and starts LerpText, which animates the bar, stores the points and then picks the
 * next step: unlock, a video offer or the next button. A rewarded progress video runs LerpText a
 * second time for its own points only. StoredPoints, FullPoints and ShowPoints switch between
 * percent and collect points together, so a change to one unit must reach all three.
 */
#include "game/ui/result/SkinProgressCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/ads/WatchAdButton.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "game/economy/SkinData.h"
#include "game/ui/common/Visibility.h"

#include <algorithm>
#include <string>

namespace vorn {

using ui::ShowOwner;
using ui::Shown;

namespace {

void SetText(const eng::Ref<eng::Text>& label, const std::string& value) {
    if (eng::Text* text = label.get()) text->text = value;
}

}  // namespace

void SkinProgressCanvas::Awake() {
    ShowOwner(watchAdButton_progress, false);
    ShowOwner(watchAdButton_unlock, false);
    if (eng::Button* b = noThanksButton.get()) {
        Keep(b->onClick.Subscribe(this, &SkinProgressCanvas::NoThanksButtonClick));
    }
    if (eng::Button* b = nextButton.get()) Keep(b->onClick.Subscribe(this, &SkinProgressCanvas::NextButtonClick));
    if (eng::Button* b = useButton.get()) Keep(b->onClick.Subscribe(this, &SkinProgressCanvas::UseButtonClick));
    ShowOwner(noThanksButton, false);
    ShowOwner(nextButton, false);
    ShowOwner(useButton, false);
    ShowOwner(unlockedText, false);
    ShowOwner(earnedText, false);
    // Has to survive the deactivation just below, since this event is what brings the panel up.
    Keep(EventManager::onOpenSkinPanel.Subscribe(this, &SkinProgressCanvas::OnOpenSkinPanel));
    gameObject().SetActive(false);
}

// Coins mode is fixed: 20 for a win and 0 for a loss. Otherwise a roll of 6 gives 30 points for a
// win and 6 for a loss.
int SkinProgressCanvas::LevelPoints(bool coinsMode, bool won) {
    if (coinsMode) return won ? kCoinsModeWinPoints : 0;
    const int points = eng::Random::Int(kMinPoints, kMaxPoints);
    return won ? points * kWinMultiplier : points;
}

void SkinProgressCanvas::OnOpenSkinPanel(LevelCompleteInfo info) {
    levelCompleteInfo = info;
    const SkinData::List skins = SkinData::GetUpgradableSkins();
    // With no skin left to advance, the panel is never activated and the flow passes straight to
    // the game offer. It also guards the front() call below.
    if (skins.empty()) {
        NextButtonClick();
        return;
    }
    const bool coinsMode = UnlockableData::OnlyCoinsCurrency();
    earnedPoint = LevelPoints(coinsMode, info.isSuccess);
    showingSkin = skins.front().get();
    if (eng::Image* image = skinImage.get()) image->sprite = eng::SpriteLibrary::Get(showingSkin->SkinSprite());
    SetText(skinName, showingSkin->SkinName());
    watchToEarnCount = coinsMode ? kCoinsModeVideoPoints : static_cast<int>(DVR::SKIN_DEFAULT_RV_POINT());
    SetText(watchToEarnText, "+" + std::to_string(watchToEarnCount));
    // Draws the bar at the points stored before this level; LerpText moves it from there once the
    // panel is active.
    SetTexts();
    gameObject().SetActive(true);
    StartRoutine(LerpText(earnedPoint));
}

int SkinProgressCanvas::StoredPoints() const {
    return UnlockableData::OnlyCoinsCurrency() ? showingSkin->GetProgression() : showingSkin->GetCollectedPoint();
}

int SkinProgressCanvas::FullPoints() const {
    return UnlockableData::OnlyCoinsCurrency() ? kCoinsModeFull : showingSkin->CollectCount();
}

void SkinProgressCanvas::SetTexts() {
    ShowPoints(StoredPoints());
    SetText(earnedText, "+" + std::to_string(earnedPoint));
}

// Display only, so it can be called with the intermediate values of the count-up. With 12 of 40
// points the fill is 0.3 and the text "12/40"; in coins mode 35 gives 0.35 and "35%". A full count
// of zero leaves the bar empty instead of dividing by it.
void SkinProgressCanvas::ShowPoints(int points) {
    const bool coinsMode = UnlockableData::OnlyCoinsCurrency();
    const int full = FullPoints();
    if (eng::Image* fill = progressFillImage.get())
        fill->fillAmount = full > 0 ? static_cast<float>(points) / static_cast<float>(full) : 0.0f;
    SetText(progressText, coinsMode ? std::to_string(points) + "%"
                                    : std::to_string(points) + "/" + std::to_string(full));
}

std::string SkinProgressCanvas::SkinIdName() const { return showingSkin->GetIdString(); }

eng::Routine SkinProgressCanvas::LerpText(int newDelta) {
    co_await eng::Seconds(kBeforeEarnedText);
    ShowOwner(earnedText, true);
    if (eng::Text* text = earnedText.get()) {
        if (auto* anim = text->GetComponent<eng::UIAnimation>()) anim->Play();
    }
    co_await eng::Seconds(kBeforeCounting);

    const bool coinsMode = UnlockableData::OnlyCoinsCurrency();
    pointCache = StoredPoints();
    float cache = static_cast<float>(pointCache);
    // Caps only what is displayed: 90 stored plus 20 aims at 100. When the delta is 0 or the bar
    // is already full, the loop below is skipped and the offer follows directly. FullPoints must
    // not be negative, because std::clamp needs its low bound no higher than its high one.
    const int aimCount = std::clamp(pointCache + newDelta, 0, FullPoints());
    // A clip of 0.5 seconds gives a spacing of 0.3 seconds between ticks, so they overlap a
    // little.
    const float sfxTimerReset = earningSFX ? kSfxSpacing * earningSFX->length() : 0.0f;
    float sfxTimer = sfxTimerReset + 1;  // the first tick sounds at once
    while (pointCache < aimCount) {
        const float dt = eng::Time::deltaTime();
        const float goal = static_cast<float>(aimCount);
        // Same pairing as in CoinEarningsArea::CountUp: the fixed step ensures arrival and the
        // Lerp adds speed while the goal is far. From 0 to 30 at dt 0.1 the steps give 2, then
        // 4.8, shown as 4.
        cache = eng::Mathf::MoveTowards(cache, goal, kCountSpeed * dt);
        cache = eng::Mathf::Lerp(cache, goal, dt);
        pointCache = static_cast<int>(cache);
        ShowPoints(pointCache);
        sfxTimer += dt;
        if (earningSFX && sfxTimer > sfxTimerReset) {
            // The bus passes a mutable pointer; the player only reads the clip.
            EventManager::Fire_onSFX(earningSFX);
            sfxTimer = 0;
        }
        co_await eng::NextFrame();
    }

    // The whole delta is stored, even when the display stopped at full.
    if (coinsMode) {
        showingSkin->AddProgression(newDelta);
    } else {
        showingSkin->AddCollectPoint(newDelta);
    }

    const eng::Ref<SkinProgressCanvas> self(this);
    // Has to follow the store above, so that the points just added count toward the unlock. Coins
    // mode unlocks at once, without a video.
    if (showingSkin->ReadyToUnlock()) {
        if (coinsMode) {
            UnlockRewarded();
            co_return;
        }
        if (WatchAdButton* unlock = watchAdButton_unlock.get()) {
            unlock->Activate(kUnlockPlacementPrefix + SkinIdName(), [self] {
                if (SkinProgressCanvas* panel = self.get()) panel->UnlockRewarded();
            });
        }
        co_await OfferNoThanksLater(watchAdButton_unlock);
    } else if (isAdWatched) {
        // The progress video is not offered again after it has been rewarded; the player can only
        // move on.
        ShowOwner(nextButton, true);
    } else {
        if (WatchAdButton* progress = watchAdButton_progress.get()) {
            progress->Activate(kProgressPlacementPrefix + SkinIdName(), [self] {
                if (SkinProgressCanvas* panel = self.get()) panel->ProgressRewarded();
            });
        }
        co_await OfferNoThanksLater(watchAdButton_progress);
    }
}

eng::Routine SkinProgressCanvas::OfferNoThanksLater(eng::Ref<WatchAdButton> offered) {
    co_await eng::Seconds(kBeforeNoThanks);
    // A reward during the wait hides the offered button, and the way out is then the next button
    // shown by the reward's own path.
    if (Shown(offered)) ShowOwner(noThanksButton, true);
}

void SkinProgressCanvas::ProgressRewarded() {
    isAdWatched = true;
    ShowOwner(earnedText, false);
    // The label shows the sum while the bar counts only the new part: in coins mode a win and a
    // video read "+40", but LerpText gets 20 because the first 20 are already stored.
    earnedPoint += watchToEarnCount;
    SetTexts();
    if (gameObject().activeInHierarchy()) StartRoutine(LerpText(watchToEarnCount));
    ShowOwner(watchAdButton_progress, false);
    ShowOwner(noThanksButton, false);
}

// Reached from the unlock video's reward and, in coins mode, directly from LerpText, where the two
// buttons hidden here were not offered by that pass.
void SkinProgressCanvas::UnlockRewarded() {
    if (showingSkin != nullptr) showingSkin->Unlock();
    ShowOwner(noThanksButton, false);
    ShowOwner(watchAdButton_unlock, false);
    ShowOwner(unlockedText, true);
    ShowOwner(nextButton, true);
    ShowOwner(useButton, true);
}

void SkinProgressCanvas::UseButtonClick() {
    if (showingSkin != nullptr) showingSkin->SetChoosed();
    // Choosing the skin does not close the panel; the next button shown with the unlock stays for
    // that.
    ShowOwner(useButton, false);
}

void SkinProgressCanvas::NoThanksButtonClick() { NextButtonClick(); }

void SkinProgressCanvas::NextButtonClick() {
    gameObject().SetActive(false);
    EventManager::Fire_onOpenGameOfferPanel(levelCompleteInfo);
}

}  // namespace vorn
