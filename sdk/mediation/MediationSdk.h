#pragma once
// The publisher's mediation SDK as the game sees it: design-event analytics, the standard progression calls,
// the default advert analytics of suggested rewarded videos, and the three advert kinds (banner, interstitial,
// rewarded video). Show requests never answer at once: what became of an advert arrives later through the
// notifications below, on the main thread, in the order the advert plays. Availability is a plain question,
// true only when an advert could be shown now.
//
// The game reaches the SDK through Get(): the one the app installed with Use(), else a recording SDK kept for
// the whole run, so nothing the game reports is lost while no network is wired in.
#include "engine/core/Event.h"
#include "engine/math/Types.h"

#include <optional>
#include <string>

namespace sdk {

struct DesignEvent {
    std::string name;  // colon-separated parts, e.g. "Level:GameSugar_AsSoldier:Duration"
    std::optional<double> value = std::nullopt;

    bool operator==(const DesignEvent&) const = default;
};

enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

struct BannerRequest {
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Bottom;
    std::string placement;                // empty: no placement
    eng::Color background{0, 0, 0, 0};    // all zero: transparent

    bool operator==(const BannerRequest&) const = default;
};

// What a rewarded video grants, as the network reports it.
struct AdReward {
    std::string name;
    int amount = 0;

    bool operator==(const AdReward&) const = default;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    // Analytics.
    virtual void TrackDesignEvent(const DesignEvent& event) = 0;
    virtual void GameplayStarted() = 0;
    virtual void LevelStarted(const std::string& levelId) = 0;
    virtual void LevelCompleted() = 0;
    virtual void LevelFailed() = 0;
    virtual void MainMenuLoaded() = 0;
    // Default advert analytics: a rewarded video offered by a button, and the player taking the offer.
    virtual void TrackRewardedAdSuggested(const std::string& placement) = 0;
    virtual void TrackRewardedAdTriggered(const std::string& placement) = 0;
    // Attributes the next rewarded video's analytics to this placement.
    virtual void SetCurrentRewardedAdName(const std::string& placement) = 0;

    // Banner: OnBannerAdLoadedEvent follows a load once a banner is ready.
    virtual void LoadBanner(const BannerRequest& request) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    // Interstitial: show succeeded, closed or show failed follow.
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    // Rewarded video: started, rewarded, clicked, closed or show failed follow.
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    // Notifications. Texts are the network's own descriptions of the advert or of the failure.
    eng::Event<std::string> OnRewardedVideoAdStartedEvent;
    eng::Event<std::string> OnRewardedVideoAdClosedEvent;
    eng::Event<std::string> OnRewardedVideoAdClickedEvent;
    eng::Event<AdReward> OnRewardedVideoAdRewardedEvent;
    eng::Event<std::string> OnRewardedVideoAdShowFailedEvent;
    eng::Event<bool, std::string> OnRewardedVideoAvailabilityChangedEvent;  // available, ad unit
    eng::Event<std::string> OnInterstitialAdShowSucceededEvent;
    eng::Event<> OnInterstitialAdClosedEvent;
    eng::Event<std::string> OnInterstitialAdShowFailedEvent;
    eng::Event<std::string> OnBannerAdLoadedEvent;

    // The SDK the game talks to.
    static MediationSdk& Get();
    // Installs an SDK (not owned); nullptr goes back to the run's recorder.
    static void Use(MediationSdk* sdk);

protected:
    MediationSdk() = default;
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    // Drops every notification handler (a new world starts with none).
    void ClearNotifications();
};

}  // namespace sdk
