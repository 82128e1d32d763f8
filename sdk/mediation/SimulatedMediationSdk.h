#pragma once
// The advert network of this build: house adverts for Vorn itself, played on this machine. It keeps every call
// like the recording SDK (so tests count them) and writes the analytics it receives, and what the network does,
// to an analytics sink. Its mode says how adverts behave:
//   auto    rewarded videos and interstitials play a short countdown and close by themselves (headless runs);
//   manual  rewarded: 5 s, the close button usable from the start, closed by the player after the reward;
//           interstitial: 3 s, then the close button;
//   off     no advert is ever available: a show fails, no banner loads;
//   fail    adverts say they are available, but every show fails; no banner loads.
// A full-screen advert suspends the world while it shows, as a phone's advert activity stops the game behind it.
// Every notification comes from the overlay stage of a frame after the request, in the order an advert plays.
#include "sdk/mediation/AdOverlay.h"
#include "sdk/mediation/HouseBanner.h"
#include "sdk/mediation/RecordingMediationSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class World;
}  // namespace eng

namespace sdk {

class AnalyticsSink;

enum class AdsMode { Auto, Manual, Off, Fail };

std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* AdsModeName(AdsMode mode);

class SimulatedMediationSdk : public RecordingMediationSdk {
public:
    static constexpr const char* kAdUnit = "house";
    static constexpr const char* kRewardName = "Coins";
    static constexpr int kRewardAmount = 1;
    static constexpr const char* kNoFill = "No advert available";
    static constexpr const char* kShowFailed = "The advert could not be shown";
    static constexpr const char* kBusy = "Another advert is showing";

    // Real seconds a full-screen advert counts down in a mode.
    struct Countdowns {
        double rewarded;
        double interstitial;
    };
    static Countdowns CountdownsFor(AdsMode mode);

    // The sink may be null (nothing is written); it must outlive the SDK.
    explicit SimulatedMediationSdk(AdsMode mode, AnalyticsSink* sink = nullptr);
    ~SimulatedMediationSdk() override;

    void TrackDesignEvent(const DesignEvent& event) override;
    void GameplayStarted() override;
    void LevelStarted(const std::string& levelId) override;
    void LevelCompleted() override;
    void LevelFailed() override;
    void MainMenuLoaded() override;
    void TrackRewardedAdSuggested(const std::string& placement) override;
    void TrackRewardedAdTriggered(const std::string& placement) override;

    void LoadBanner(const BannerRequest& request) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    bool IsInterstitialAvailable() const override;
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement) override;

    AdsMode mode() const { return mode_; }
    // The full-screen advert on the screen (or about to open), if any.
    std::optional<AdKind> showing() const;
    const AdOverlay* overlay() const { return showing_ ? showing_->overlay.get() : nullptr; }
    // Null while no close button can be tapped.
    eng::Button* closeButton() const;
    double secondsLeft() const { return showing_ ? showing_->left : 0; }
    bool bannerLoaded() const { return bannerLoaded_; }
    bool bannerShown() const { return banner_ && banner_->shown(); }
    const HouseBanner* banner() const { return banner_.get(); }

private:
    enum class Phase { Opening, Counting, Finished };
    struct Showing {
        AdKind kind;
        Phase phase = Phase::Opening;
        double left = 0;
        int64_t requestFrame = 0;
        std::unique_ptr<AdOverlay> overlay;
    };
    struct Due {
        int64_t afterFrame;
        std::function<void()> deliver;
    };

    void Show(AdKind kind);
    void Later(std::function<void()> deliver);
    void FailLater(AdKind kind, const char* why);
    void Analytics(const std::string& name, std::optional<double> value = std::nullopt);
    void EnsureTicking();
    void Tick();
    void DeliverDue();
    void Advance(Showing& ad);
    void Open(Showing& ad);
    void Finish(Showing& ad);
    void Close();

    AdsMode mode_;
    AnalyticsSink* sink_;
    std::optional<Showing> showing_;
    std::vector<Due> due_;
    bool bannerLoaded_ = false;
    std::unique_ptr<HouseBanner> banner_;
    eng::World* world_ = nullptr;  // where the overlay stage ticks us
    int system_ = 0;
};

}  // namespace sdk
