#pragma once
// The game's interstitial service over the mediation SDK. Whether interstitials are on is shared by every
// instance for the run; one interstitial shows at a time.
#include "engine/core/Static.h"
#include "engine/core/Subscription.h"
#include "game/ads/InterstitialService.h"

#include <cstdint>
#include <string>

namespace sdk {
class MediationSdk;
}

namespace vorn {

class QuellInterstitialService : public InterstitialService {
public:
    // Subscribes to the interstitial notifications of the SDK in use now, until destroyed (or until that SDK is
    // uninstalled: it must then stop notifying).
    QuellInterstitialService();
    ~QuellInterstitialService() override;

    bool InterstitialsEnabled() const override { return _interstitialsEnabled; }
    // Notifies only a real change.
    void SetInterstitialsEnabled(bool enabled) override;
    const std::string& CurrentPlacement() const override { return placement_; }
    bool ShowingInterstitial() const override { return showing_; }
    bool InterstitialAvailable() const override;
    bool TryShowInterstitial(const std::string& placement) override;

private:
    static inline eng::Static<bool> _interstitialsEnabled{true};

    sdk::MediationSdk* sdk_;
    std::string placement_;  // kept after the advert, for whoever asks which one played last
    bool showing_ = false;
    eng::Subscriptions sdkEvents_;
};

}  // namespace vorn
