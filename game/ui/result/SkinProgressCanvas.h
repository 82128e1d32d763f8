#pragma once
// The panel after the result screen: it advances the player toward the next locked skin, counting the level's
// points into the skin's bar, offers a rewarded video for more points (or, once the bar is full, for the unlock),
// then hands over to the game offer with the level's result unchanged. Points are percent in coins mode and
// collect points otherwise.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LevelCompleteInfo.h"

#include <string>

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace vorn {

class SkinData;
class WatchAdButton;

class SkinProgressCanvas : public eng::Component {
public:
    static constexpr const char* kProgressPlacementPrefix = "SkinOffer_";
    static constexpr const char* kUnlockPlacementPrefix = "SkinOffer_UnlockSkin_";
    static constexpr int kCoinsModeWinPoints = 20;
    static constexpr int kCoinsModeVideoPoints = 20;
    static constexpr int kCoinsModeFull = 100;  // progression is a percentage
    static constexpr int kMinPoints = 5;
    static constexpr int kMaxPoints = 7;
    static constexpr int kWinMultiplier = 5;
    static constexpr double kBeforeEarnedText = 0.5;
    static constexpr double kBeforeCounting = 0.5;
    static constexpr double kBeforeNoThanks = 1.6;
    static constexpr float kCountSpeed = 20;   // points per second at most
    static constexpr float kSfxSpacing = 0.6f;  // ticks every 0.6 of the tick sound's length

    eng::Ref<eng::Image> skinImage;
    eng::Ref<eng::Text> skinName;
    eng::Ref<eng::Image> progressFillImage;
    eng::Ref<eng::Text> progressText;
    // Its object holds a UIAnimation, played when the text is shown.
    eng::Ref<eng::Text> earnedText;
    eng::Ref<WatchAdButton> watchAdButton_progress;
    eng::Ref<eng::Text> watchToEarnText;
    eng::Ref<WatchAdButton> watchAdButton_unlock;
    eng::Ref<eng::Button> noThanksButton, nextButton, useButton;
    eng::Ref<eng::Text> unlockedText;
    eng::AudioClipPtr earningSFX;

    // Lives in the skin catalogue, which outlasts the panel.
    SkinData* showingSkin = nullptr;
    int earnedPoint = 0;
    int pointCache = 0;
    int watchToEarnCount = 0;
    LevelCompleteInfo levelCompleteInfo;
    bool isAdWatched = false;

protected:
    void Awake() override;

private:
    void OnOpenSkinPanel(LevelCompleteInfo info);
    static int LevelPoints(bool coinsMode, bool won);
    int StoredPoints() const;
    int FullPoints() const;
    void SetTexts();
    void ShowPoints(int points);
    eng::Routine LerpText(int newDelta);
    eng::Routine OfferNoThanksLater(eng::Ref<WatchAdButton> offered);
    std::string SkinIdName() const;

    void ProgressRewarded();
    void UnlockRewarded();
    void UseButtonClick();
    void NoThanksButtonClick();
    void NextButtonClick();
};

}  // namespace vorn
