#include "game/ads/AdManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdsTypeData.h"
#include "game/core/EventManager.h"
#include "game/core/RunningPlatform.h"
#include "sdk/mediation/MediationSdk.h"

#include <utility>

namespace vorn {

void AdManager::Awake() {
    instance_ = this;
    eng::KeepAlive(&gameObject());
    if (!playerAdsType) playerAdsType = AdsTypeData::Asset();
    Keep(EventManager::Register_showRewardedVideoAd(this, &AdManager::showRewardedVideoAd));
    Keep(EventManager::Register_showInterstitial(this, &AdManager::showInterstitial));
    Keep(EventManager::Register_onCheckISAd(this, &AdManager::onCheckISAd));
    Keep(EventManager::Register_resetRewardedVideoWatchCount(this, &AdManager::resetRewardedVideoWatchCount));
}

void AdManager::Start() {
    sdk_ = &sdk::MediationSdk::Get();
    pausing_ = PausesForFullScreenAds();
    if (pausing_) {
        Keep(sdk_->OnRewardedVideoAdStartedEvent.Subscribe(this, &AdManager::OnFullScreenAdStarted));
        Keep(sdk_->OnRewardedVideoAdClosedEvent.Subscribe(this, &AdManager::OnRewardedVideoAdClosedEvent));
        Keep(sdk_->OnInterstitialAdShowSucceededEvent.Subscribe(this, &AdManager::OnFullScreenAdStarted));
        Keep(sdk_->OnInterstitialAdClosedEvent.Subscribe(this, &AdManager::OnInterstitialAdClosedEvent));
    }
    Keep(sdk_->OnRewardedVideoAdRewardedEvent.Subscribe(this, &AdManager::OnRewardedVideoAdRewardedEvent));
    Keep(sdk_->OnBannerAdLoadedEvent.Subscribe(this, &AdManager::OnBannerAdLoadedEvent));
    sdk_->LoadBanner(sdk::BannerRequest{});  // standard size, bottom, no placement, transparent
}

// The subscriptions end with the component; one to an SDK the app dropped already ends as a no-op.
void AdManager::OnDestroy() {
    sdk_ = nullptr;
    if (instance_.get() == this) instance_ = nullptr;
}

bool AdManager::PausesForFullScreenAds() const { return RunningPlatform::IsIPhone(); }

bool AdManager::IsEnabled(AdsType bit) const {
    // Without an asset each kind counts as off, which also makes rewarded requests pay out at
    // once.
    return playerAdsType && (playerAdsType->Value() & bit) != AdsType::None;
}

void AdManager::SetEnabled(AdsType bit, bool enabled) {
    if (!playerAdsType) return;
    const int value = static_cast<int>(playerAdsType->Value());
    const int mask = static_cast<int>(bit);
    // Only the given bit changes: from 7, switching Interstitial (2) off leaves 5, and switching
    // it on again gives 7.
    playerAdsType->SetValue(static_cast<AdsType>(enabled ? value | mask : value & ~mask));
}

void AdManager::Show_Banner() {
    if (BannersEnabled()) sdk::MediationSdk::Get().ShowBanner();
}

void AdManager::Hide_Banner() { sdk::MediationSdk::Get().HideBanner(); }

void AdManager::OnAdsTypeChanged(AdsType) {
    // Decides by the asset's current value, not by the argument.
    if (!BannersEnabled()) sdk::MediationSdk::Get().DestroyBanner();
}

void AdManager::showRewardedVideoAd(std::function<void()> rewardAction) {
    if (!RewardVideoEnabled()) {
        // Rewarded videos are off: the player gets the reward without an advert.
        if (rewardAction) rewardAction();
        return;
    }
    // Stored before the video is shown, so a reward reported during that call would already find
    // it. A new request replaces an action still waiting.
    rewardedVideoAdAction = std::move(rewardAction);
    sdk::MediationSdk::Get().ShowRewardedVideo("");
}

void AdManager::showInterstitial() {
    sdk::MediationSdk& sdk = sdk::MediationSdk::Get();
    // With no interstitial ready the request is simply dropped; nothing here repeats it later.
    if (InterstitialsEnabled() && sdk.IsInterstitialAvailable()) sdk.ShowInterstitial("");
}

void AdManager::onCheckISAd() { Check_ShowInterstitial(); }

void AdManager::Check_ShowInterstitial() {
    // Counts each check, even one that shows nothing: the first call reads 0 and the second reads
    // 1.
    const int loaded = levelsLoaded++;
    if (loaded == 0) return;  // the first level of a run never opens with an interstitial
    // One rewarded video watched since the last reset is enough to spare the player this
    // interstitial. A direct showInterstitial request skips that test.
    if (InterstitialsEnabled() && rewardedVideoAdWatched == 0) showInterstitial();
}

void AdManager::resetRewardedVideoWatchCount() { rewardedVideoAdWatched = 0; }

void AdManager::OnRewardedVideoAdRewardedEvent(const sdk::AdReward&) {
    // Counts the view even when no action is waiting, so such a reward still holds back
    // interstitials.
    ++rewardedVideoAdWatched;
    if (!rewardedVideoAdAction.get()) return;
    // Taken before it runs: a later reward (one the platform started itself, say) must not grant this request
    // again, and the action may itself ask for the next video, whose reward must survive.
    std::function<void()> action = std::exchange(rewardedVideoAdAction.get(), nullptr);
    action();
}

void AdManager::OnBannerAdLoadedEvent(const std::string&) { Show_Banner(); }

// Serves the start events of both advert kinds; the close events differ in their arguments, so
// each has its own handler.
void AdManager::OnFullScreenAdStarted(const std::string&) { PauseGame(true); }

void AdManager::OnRewardedVideoAdClosedEvent(const std::string&) { PauseGame(false); }

void AdManager::OnInterstitialAdClosedEvent() { PauseGame(false); }

void AdManager::PauseGame(bool paused) {
    eng::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    eng::AudioListener::SetPause(paused);
}

}  // namespace vorn
