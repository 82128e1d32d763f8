#pragma once
// The platform's interstitial service: it asks the game to show an interstitial for a named placement, may
// switch interstitials off, and follows each advert through the events below.
#include "engine/core/Event.h"

#include <string>

namespace vorn {

class InterstitialService {
public:
    virtual ~InterstitialService() = default;

    virtual bool InterstitialsEnabled() const = 0;
    virtual void SetInterstitialsEnabled(bool enabled) = 0;
    virtual const std::string& CurrentPlacement() const = 0;
    virtual bool ShowingInterstitial() const = 0;
    virtual bool InterstitialAvailable() const = 0;
    // False when nothing was shown.
    virtual bool TryShowInterstitial(const std::string& placement) = 0;

    eng::Event<bool> OnInterstitialsEnabledChanged;
    eng::Event<std::string> OnTryShowInterstitial;          // placement
    eng::Event<std::string> OnInterstitialAdShowSucceeded;  // placement
    eng::Event<std::string> OnInterstitialAdClosed;         // placement
    eng::Event<std::string> OnInterstitialAdShowFailed;     // placement

protected:
    InterstitialService() = default;
    InterstitialService(const InterstitialService&) = delete;
    InterstitialService& operator=(const InterstitialService&) = delete;
};

}  // namespace vorn
