/*
 * Subscribes to five events of the rewarded-video service in Start and sends the mediation SDK one
 * design event for each notification. The handlers only choose a suffix; Track builds the name and
 * sends it with the value 0. OnDestroy removes the same five subscriptions, so the two lists must
 * stay in step.
 */
#include "game/ads/QuellRewardedVideoAnalytics.h"

#include "game/ads/RewardedVideoService.h"
#include "sdk/mediation/MediationSdk.h"

namespace vorn {

void QuellRewardedVideoAnalytics::Start() {
    // The subscribed service is held apart from the public rvService: if that is reassigned later,
    // OnDestroy still unsubscribes from the right one, and the shared pointer keeps it alive until
    // then.
    listening_ = rvService;
    if (!listening_) return;
    listening_->OnRewardedVideoAdSuggested.Add(this, &QuellRewardedVideoAnalytics::OnSuggested);
    listening_->OnRewardedVideoAdOpened.Add(this, &QuellRewardedVideoAnalytics::OnOpened);
    listening_->OnRewardedVideoAdRewarded.Add(this, &QuellRewardedVideoAnalytics::OnRewarded);
    listening_->OnRewardedVideoAdClosed.Add(this, &QuellRewardedVideoAnalytics::OnClosed);
    listening_->OnRewardedVideoAdShowFailed.Add(this, &QuellRewardedVideoAnalytics::OnShowFailed);
}

void QuellRewardedVideoAnalytics::OnDestroy() {
    if (!listening_) return;
    listening_->OnRewardedVideoAdSuggested.Remove(this, &QuellRewardedVideoAnalytics::OnSuggested);
    listening_->OnRewardedVideoAdOpened.Remove(this, &QuellRewardedVideoAnalytics::OnOpened);
    listening_->OnRewardedVideoAdRewarded.Remove(this, &QuellRewardedVideoAnalytics::OnRewarded);
    listening_->OnRewardedVideoAdClosed.Remove(this, &QuellRewardedVideoAnalytics::OnClosed);
    listening_->OnRewardedVideoAdShowFailed.Remove(this, &QuellRewardedVideoAnalytics::OnShowFailed);
    listening_.reset();
}

void QuellRewardedVideoAnalytics::OnSuggested(const std::string& placement) { Track(placement, SuggestedSuffix); }
void QuellRewardedVideoAnalytics::OnOpened(const std::string& placement) { Track(placement, OpenedSuffix); }
// The reward's own name stands for the placement here, as the service reports it first.
void QuellRewardedVideoAnalytics::OnRewarded(const std::string& placement, int, const std::string&) {
    Track(placement, RewardedSuffix);
}
// QuellRewardedVideoService passes on the SDK's own text for closed and failed videos, so with it
// that text fills the placement part of the name.
void QuellRewardedVideoAnalytics::OnClosed(const std::string& placement) { Track(placement, ClosedSuffix); }
void QuellRewardedVideoAnalytics::OnShowFailed(const std::string& placement) { Track(placement, FailedSuffix); }

void QuellRewardedVideoAnalytics::Track(const std::string& placement, const std::string& suffix) const {
    // With the default prefix and suffix, a suggestion for "Shop" is sent as
    // "Rewarded:Shop:Suggested".
    sdk::MediationSdk::Get().TrackDesignEvent({EventPrefix + placement + suffix, 0.0});
}

}  // namespace vorn
