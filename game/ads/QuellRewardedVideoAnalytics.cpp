/*
 * Subscribes in Start to the rewarded-video service and reports its notifications to the mediation
 * SDK as design events. The handlers all go through Track and differ only in the suffix they pass.
 */
#include "game/ads/QuellRewardedVideoAnalytics.h"

#include "game/ads/RewardedVideoService.h"
#include "sdk/mediation/MediationSdk.h"

namespace vorn {

void QuellRewardedVideoAnalytics::Start() {
    // The service is taken once, so assigning rvService after Start changes nothing. The reference
    // keeps the service alive until OnDestroy.
    listening_ = rvService;
    if (!listening_) return;
    Keep(listening_->OnRewardedVideoAdSuggested.Subscribe(this, &QuellRewardedVideoAnalytics::OnSuggested));
    Keep(listening_->OnRewardedVideoAdOpened.Subscribe(this, &QuellRewardedVideoAnalytics::OnOpened));
    Keep(listening_->OnRewardedVideoAdRewarded.Subscribe(this, &QuellRewardedVideoAnalytics::OnRewarded));
    Keep(listening_->OnRewardedVideoAdClosed.Subscribe(this, &QuellRewardedVideoAnalytics::OnClosed));
    Keep(listening_->OnRewardedVideoAdShowFailed.Subscribe(this, &QuellRewardedVideoAnalytics::OnShowFailed));
}

void QuellRewardedVideoAnalytics::OnDestroy() { listening_.reset(); }

void QuellRewardedVideoAnalytics::OnSuggested(const std::string& placement) { Track(placement, SuggestedSuffix); }
void QuellRewardedVideoAnalytics::OnOpened(const std::string& placement) { Track(placement, OpenedSuffix); }
// The reward's own name stands for the placement here, as the service reports it first.
void QuellRewardedVideoAnalytics::OnRewarded(const std::string& placement, int, const std::string&) {
    Track(placement, RewardedSuffix);
}
void QuellRewardedVideoAnalytics::OnClosed(const std::string& placement) { Track(placement, ClosedSuffix); }
void QuellRewardedVideoAnalytics::OnShowFailed(const std::string& placement) { Track(placement, FailedSuffix); }

// The parts are joined as they are, with no separator added: the colons belong to the default
// prefix and suffixes, so an empty placement gives "Rewarded::Closed".
void QuellRewardedVideoAnalytics::Track(const std::string& placement, const std::string& suffix) const {
    sdk::MediationSdk::Get().TrackDesignEvent({EventPrefix + placement + suffix, 0.0});
}

}  // namespace vorn
