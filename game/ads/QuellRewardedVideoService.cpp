/*
 * Connects the mediation SDK's rewarded videos to the game's service events. ShowRewardedVideo
 * either grants the reward at once, when no advert is needed, or stores the placement and starts a
 * video. The SDK's notifications then come back through the subscriptions made in the constructor,
 * and a close or a failure ends the showing state.
 */
#include "game/ads/QuellRewardedVideoService.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/core/RunningPlatform.h"
#include "sdk/mediation/MediationSdk.h"

namespace vorn {

QuellRewardedVideoService::QuellRewardedVideoService() : sdk_(&sdk::MediationSdk::Get()) {
    sdkEvents_.Add(sdk_->OnRewardedVideoAvailabilityChangedEvent.Subscribe(
        [this](bool available, const std::string&) { OnRewardedVideoAvailabilityChanged.Invoke(available); }));
    sdkEvents_.Add(sdk_->OnRewardedVideoAdStartedEvent.Subscribe(
        [this](const std::string& text) { OnRewardedVideoAdStarted.Invoke(text); }));
    sdkEvents_.Add(sdk_->OnRewardedVideoAdRewardedEvent.Subscribe([this](const sdk::AdReward& r) { OnRewarded(r); }));
    sdkEvents_.Add(sdk_->OnRewardedVideoAdClickedEvent.Subscribe(
        [this](const std::string& text) { OnRewardedVideoAdClicked.Invoke(text); }));
    sdkEvents_.Add(sdk_->OnRewardedVideoAdClosedEvent.Subscribe([this](const std::string& text) {
        // Listeners run before EndShowing, while placement_ still names the request.
        OnRewardedVideoAdClosed.Invoke(text);
        EndShowing();
    }));
    sdkEvents_.Add(sdk_->OnRewardedVideoAdShowFailedEvent.Subscribe([this](const std::string& text) {
        OnRewardedVideoAdShowFailed.Invoke(text);
        EndShowing();
    }));
}

// The subscriptions end with sdkEvents_; one to an SDK the app dropped already ends as a no-op.
QuellRewardedVideoService::~QuellRewardedVideoService() = default;

bool QuellRewardedVideoService::IsRewardedVideoAdAvailable() const { return sdk_->IsRewardedVideoAvailable(); }

bool QuellRewardedVideoService::GrantsWithoutAdvert() {
    const AdManager* manager = AdManager::Instance();
    // With no manager present, only the editor skips the advert.
    return RunningPlatform::IsEditor() || (manager != nullptr && !manager->RewardVideoEnabled());
}

bool QuellRewardedVideoService::ShowRewardedVideo(const std::string& placement) {
    if (GrantsWithoutAdvert()) {
        // Granted on the spot; the showing state is left alone since no advert plays.
        placement_ = placement;
        // Availability is reported off and on again around the reward, whatever the SDK's own
        // state, and the amount is fixed at 1.
        OnRewardedVideoAvailabilityChanged.Invoke(false);
        OnRewardedVideoAdRewarded.Invoke(placement, 1, placement);
        OnRewardedVideoAvailabilityChanged.Invoke(true);
        return true;
    }
    if (showing_) {
        eng::Log::Error("Can't display RV:{} now, there's another RV:{} showing.", placement, placement_);
        return false;
    }
    // Both are set before the SDK is called, so a notification raised during the call already
    // finds the placement.
    placement_ = placement;
    showing_ = true;
    sdk_->SetCurrentRewardedAdName(placement);
    sdk_->ShowRewardedVideo("");
    return true;
}

void QuellRewardedVideoService::InformAdVideoSuggested(const std::string& placement) {
    OnRewardedVideoAdSuggested.Invoke(placement);
}

void QuellRewardedVideoService::OnRewarded(const sdk::AdReward& reward) {
    // The SDK's reward name goes first and the requested placement last; on the path without an
    // advert both are the placement.
    OnRewardedVideoAdRewarded.Invoke(reward.name, reward.amount, placement_);
}

void QuellRewardedVideoService::EndShowing() {
    placement_.clear();
    showing_ = false;
}

}  // namespace vorn
