/*
 * Forwards the mediation SDK's interstitial callbacks to the game's own events, passing the
 * placement remembered from the request instead of any text the SDK sends. A successful
 * TryShowInterstitial stores the placement and raises the showing flag; the SDK's closed or failed
 * callback lowers it, and until then further requests return false.
 */
#include "game/ads/QuellInterstitialService.h"

#include "sdk/mediation/MediationSdk.h"

namespace vorn {

QuellInterstitialService::QuellInterstitialService() : sdk_(&sdk::MediationSdk::Get()) {
    succeededToken_ = sdk_->OnInterstitialAdShowSucceededEvent.Add(
        [this](const std::string&) { OnInterstitialAdShowSucceeded.Invoke(placement_); });
    closedToken_ = sdk_->OnInterstitialAdClosedEvent.Add([this] {
        // Listeners run before the flag drops, so ShowingInterstitial is still true inside them
        // and a new request made from one is refused.
        OnInterstitialAdClosed.Invoke(placement_);
        showing_ = false;
    });
    failedToken_ = sdk_->OnInterstitialAdShowFailedEvent.Add([this](const std::string&) {
        OnInterstitialAdShowFailed.Invoke(placement_);
        showing_ = false;
    });
}

QuellInterstitialService::~QuellInterstitialService() {
    // An SDK no longer installed may be gone already (the app drops its SDK before the world).
    if (&sdk::MediationSdk::Get() != sdk_) return;
    sdk_->OnInterstitialAdShowSucceededEvent.Remove(succeededToken_);
    sdk_->OnInterstitialAdClosedEvent.Remove(closedToken_);
    sdk_->OnInterstitialAdShowFailedEvent.Remove(failedToken_);
}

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
    // Placement and flag are set before the SDK is called, so a callback raised during
    // ShowInterstitial reports the right placement and its reset of the flag is not overwritten.
    showing_ = true;
    OnTryShowInterstitial.Invoke(placement);
    sdk_->ShowInterstitial("");
    return true;
}

}  // namespace vorn
