/*
 * Connects the game's advert requests with the mediation SDK. Awake subscribes to the bus and
 * Start to the SDK's events; OnDestroy undoes both. A rewarded request stores its action and shows
 * the video, and the SDK's reward event later counts the view and runs the action. That count
 * holds back the interstitials of the level checks until it is reset. Where full-screen adverts
 * pause the game, their start events stop time and sound and their close events set them going
 * again.
 */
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
    // An asset assigned beforehand wins; the shared one only fills the gap.
    if (!playerAdsType) playerAdsType = AdsTypeData::Asset();
    EventManager::Register_showRewardedVideoAd(this, &AdManager::showRewardedVideoAd);
    EventManager::Register_showInterstitial(this, &AdManager::showInterstitial);
    EventManager::Register_onCheckISAd(this, &AdManager::onCheckISAd);
    EventManager::Register_resetRewardedVideoWatchCount(this, &AdManager::resetRewardedVideoWatchCount);
}

void AdManager::Start() {
    sdk_ = &sdk::MediationSdk::Get();
    // The answer is kept so that OnDestroy removes exactly the handlers added here, without asking
    // the virtual method again.
    pausing_ = PausesForFullScreenAds();
    if (pausing_) {
        sdk_->OnRewardedVideoAdStartedEvent.Add(this, &AdManager::OnFullScreenAdStarted);
        sdk_->OnRewardedVideoAdClosedEvent.Add(this, &AdManager::OnRewardedVideoAdClosedEvent);
        sdk_->OnInterstitialAdShowSucceededEvent.Add(this, &AdManager::OnFullScreenAdStarted);
        sdk_->OnInterstitialAdClosedEvent.Add(this, &AdManager::OnInterstitialAdClosedEvent);
    }
    sdk_->OnRewardedVideoAdRewardedEvent.Add(this, &AdManager::OnRewardedVideoAdRewardedEvent);
    sdk_->OnBannerAdLoadedEvent.Add(this, &AdManager::OnBannerAdLoadedEvent);
    // Requested after the handlers are in place, so the loaded event finds its listener. The load
    // happens even with banners off; Show_Banner makes that check when the banner arrives.
    sdk_->LoadBanner(sdk::BannerRequest{});  // standard size, bottom, no placement, transparent
}

void AdManager::OnDestroy() {
    EventManager::Unregister_showRewardedVideoAd(this, &AdManager::showRewardedVideoAd);
    EventManager::Unregister_showInterstitial(this, &AdManager::showInterstitial);
    EventManager::Unregister_onCheckISAd(this, &AdManager::onCheckISAd);
    EventManager::Unregister_resetRewardedVideoWatchCount(this, &AdManager::resetRewardedVideoWatchCount);
    // An SDK no longer installed may be gone already (the app drops its SDK before the world).
    if (sdk_ != nullptr && sdk_ == &sdk::MediationSdk::Get()) {
        if (pausing_) {
            sdk_->OnRewardedVideoAdStartedEvent.Remove(this, &AdManager::OnFullScreenAdStarted);
            sdk_->OnRewardedVideoAdClosedEvent.Remove(this, &AdManager::OnRewardedVideoAdClosedEvent);
            sdk_->OnInterstitialAdShowSucceededEvent.Remove(this, &AdManager::OnFullScreenAdStarted);
            sdk_->OnInterstitialAdClosedEvent.Remove(this, &AdManager::OnInterstitialAdClosedEvent);
        }
        sdk_->OnRewardedVideoAdRewardedEvent.Remove(this, &AdManager::OnRewardedVideoAdRewardedEvent);
        sdk_->OnBannerAdLoadedEvent.Remove(this, &AdManager::OnBannerAdLoadedEvent);
    }
    sdk_ = nullptr;
    // A manager that woke later has already put itself here, and its entry must stay.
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
