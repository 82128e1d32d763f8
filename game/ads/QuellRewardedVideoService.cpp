/*
 * Passes the mediation SDK's rewarded-video callbacks on to the game's events and keeps track of
 * the one video that may be showing. ShowRewardedVideo either grants the reward itself, without
 * the SDK, or records the placement, marks a video as showing and hands over to the SDK. The
 * rewarded callback then reports with that placement, and the closed or failed callback ends the
 * showing.
 */
#include "game/ads/QuellRewardedVideoService.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/core/RunningPlatform.h"
#include "sdk/mediation/MediationSdk.h"

namespace vorn {

QuellRewardedVideoService::QuellRewardedVideoService() : sdk_(&sdk::MediationSdk::Get()) {
    availabilityToken_ = sdk_->OnRewardedVideoAvailabilityChangedEvent.Add(
        [this](bool available, const std::string&) { OnRewardedVideoAvailabilityChanged.Invoke(available); });
    startedToken_ = sdk_->OnRewardedVideoAdStartedEvent.Add(
        [this](const std::string& text) { OnRewardedVideoAdStarted.Invoke(text); });
    rewardedToken_ = sdk_->OnRewardedVideoAdRewardedEvent.Add([this](const sdk::AdReward& r) { OnRewarded(r); });
    clickedToken_ = sdk_->OnRewardedVideoAdClickedEvent.Add(
        [this](const std::string& text) { OnRewardedVideoAdClicked.Invoke(text); });
    closedToken_ = sdk_->OnRewardedVideoAdClosedEvent.Add([this](const std::string& text) {
        // Listeners are told before EndShowing, so they can still read the placement of the video
        // that is ending. A request made from one of them is refused as long as it needs an
        // advert.
        OnRewardedVideoAdClosed.Invoke(text);
        EndShowing();
    });
    failedToken_ = sdk_->OnRewardedVideoAdShowFailedEvent.Add([this](const std::string& text) {
        OnRewardedVideoAdShowFailed.Invoke(text);
        EndShowing();
    });
}

QuellRewardedVideoService::~QuellRewardedVideoService() {
    // An SDK no longer installed may be gone already (the app drops its SDK before the world).
    if (&sdk::MediationSdk::Get() != sdk_) return;
    sdk_->OnRewardedVideoAvailabilityChangedEvent.Remove(availabilityToken_);
    sdk_->OnRewardedVideoAdStartedEvent.Remove(startedToken_);
    sdk_->OnRewardedVideoAdRewardedEvent.Remove(rewardedToken_);
    sdk_->OnRewardedVideoAdClickedEvent.Remove(clickedToken_);
    sdk_->OnRewardedVideoAdClosedEvent.Remove(closedToken_);
    sdk_->OnRewardedVideoAdShowFailedEvent.Remove(failedToken_);
}

bool QuellRewardedVideoService::IsRewardedVideoAdAvailable() const { return sdk_->IsRewardedVideoAvailable(); }

bool QuellRewardedVideoService::GrantsWithoutAdvert() {
    const AdManager* manager = AdManager::Instance();
    // A missing manager does not count as rewarded videos being off: outside the editor the
    // request then goes to the SDK.
    return RunningPlatform::IsEditor() || (manager != nullptr && !manager->RewardVideoEnabled());
}

bool QuellRewardedVideoService::ShowRewardedVideo(const std::string& placement) {
    if (GrantsWithoutAdvert()) {
        // Granted on the spot; the showing state is left alone since no advert plays.
        placement_ = placement;
        // Listeners see the video become unavailable, then the reward, then available again. The
        // placement serves as both the reward's name and its placement here, while an SDK reward
        // brings its own name and amount.
        OnRewardedVideoAvailabilityChanged.Invoke(false);
        OnRewardedVideoAdRewarded.Invoke(placement, 1, placement);
        OnRewardedVideoAvailabilityChanged.Invoke(true);
        return true;
    }
    if (showing_) {
        eng::Log::Error("Can't display RV:{} now, there's another RV:{} showing.", placement, placement_);
        return false;
    }
    // The state is complete before the SDK is called; set afterwards, it would undo the EndShowing
    // of a callback raised during the call and block later videos.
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
    // The placement comes from the request, not from the SDK, so the reward has to arrive before
    // the closed callback: EndShowing empties placement_.
    OnRewardedVideoAdRewarded.Invoke(reward.name, reward.amount, placement_);
}

void QuellRewardedVideoService::EndShowing() {
    placement_.clear();
    showing_ = false;
}

}  // namespace vorn
