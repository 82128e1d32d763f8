/*
 * Runs interstitials through the mediation SDK, one request at a time. TryShowInterstitial stores
 * the placement and marks an advert as showing; the SDK's notifications are then raised again with
 * the stored placement, and a close or a failure frees the service for the next request.
 */
#include "game/ads/QuellInterstitialService.h"

#include "sdk/mediation/MediationSdk.h"

namespace vorn {

QuellInterstitialService::QuellInterstitialService() : sdk_(&sdk::MediationSdk::Get()) {
    sdkEvents_.Add(sdk_->OnInterstitialAdShowSucceededEvent.Subscribe(
        [this](const std::string&) { OnInterstitialAdShowSucceeded.Invoke(placement_); }));
    sdkEvents_.Add(sdk_->OnInterstitialAdClosedEvent.Subscribe([this] {
        // Raised while showing_ is still true, so a listener asking for another interstitial from
        // here is refused.
        OnInterstitialAdClosed.Invoke(placement_);
        showing_ = false;
    }));
    sdkEvents_.Add(sdk_->OnInterstitialAdShowFailedEvent.Subscribe([this](const std::string&) {
        OnInterstitialAdShowFailed.Invoke(placement_);
        showing_ = false;
    }));
}

// The subscriptions end with sdkEvents_; one to an SDK the app dropped already ends as a no-op.
QuellInterstitialService::~QuellInterstitialService() = default;

void QuellInterstitialService::SetInterstitialsEnabled(bool enabled) {
    if (enabled == _interstitialsEnabled) return;
    _interstitialsEnabled = enabled;
    OnInterstitialsEnabledChanged.Invoke(enabled);
}

bool QuellInterstitialService::InterstitialAvailable() const {
    return _interstitialsEnabled && sdk_->IsInterstitialAvailable();
}

bool QuellInterstitialService::TryShowInterstitial(const std::string& placement) {
    if (showing_ || !InterstitialAvailable()) return false;
    placement_ = placement;
    // Set before the notification and the SDK call, so a request made from a listener returns
    // false.
    showing_ = true;
    OnTryShowInterstitial.Invoke(placement);
    sdk_->ShowInterstitial("");
    return true;
}

}  // namespace vorn
