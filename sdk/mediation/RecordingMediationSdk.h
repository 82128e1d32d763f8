#pragma once
// A mediation SDK with no network behind it: it keeps every call in memory, in order, and logs it. Adverts
// never play by themselves. A show request is remembered as pending, and the Play/Fail operations deliver what a
// network would report for the oldest pending request, so a test plays an advert to the end, closes it early
// or makes it fail. Both advert kinds are available until a test says otherwise.
#include "sdk/mediation/MediationSdk.h"

#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class MediationCallKind {
    DesignEvent,
    GameplayStarted,
    LevelStarted,
    LevelCompleted,
    LevelFailed,
    MainMenuLoaded,
    RewardedAdSuggested,
    RewardedAdTriggered,
    CurrentRewardedAdName,
    LoadBanner,
    ShowBanner,
    HideBanner,
    DestroyBanner,
    ShowInterstitial,
    ShowRewardedVideo,
};

const char* MediationCallName(MediationCallKind kind);

struct MediationCall {
    MediationCallKind kind;
    std::string text;  // event name, level id or placement; empty for calls that pass none
    std::optional<double> value;

    bool operator==(const MediationCall&) const = default;
};

class RecordingMediationSdk : public MediationSdk {
public:
    static constexpr const char* kAdUnit = "recorded";

    void TrackDesignEvent(const DesignEvent& event) override;
    void GameplayStarted() override;
    void LevelStarted(const std::string& levelId) override;
    void LevelCompleted() override;
    void LevelFailed() override;
    void MainMenuLoaded() override;
    void TrackRewardedAdSuggested(const std::string& placement) override;
    void TrackRewardedAdTriggered(const std::string& placement) override;
    void SetCurrentRewardedAdName(const std::string& placement) override;

    void LoadBanner(const BannerRequest& request) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    bool IsInterstitialAvailable() const override { return interstitialAvailable_; }
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedVideoAvailable() const override { return rewardedVideoAvailable_; }
    void ShowRewardedVideo(const std::string& placement) override;

    // What was asked, in order.
    const std::vector<MediationCall>& Calls() const { return calls_; }
    std::vector<DesignEvent> DesignEvents() const;
    int Count(MediationCallKind kind) const;
    const std::optional<BannerRequest>& lastBannerRequest() const { return lastBanner_; }
    const std::string& currentRewardedAdName() const { return currentRewardedAdName_; }
    // Forgets the calls and the pending adverts; availability and handlers stay.
    void Clear();

    // Availability as the network would change it; a change of the rewarded one is notified.
    void SetInterstitialAvailable(bool available) { interstitialAvailable_ = available; }
    void SetRewardedVideoAvailable(bool available);

    int pendingRewardedVideos() const { return pendingRewarded_; }
    int pendingInterstitials() const { return pendingInterstitials_; }

    // Each answers the oldest pending request of its kind and returns false, delivering nothing, when none is
    // pending. Watched to the end: started, rewarded, closed.
    bool PlayRewardedVideo(const AdReward& reward);
    // Started, then closed without a reward.
    bool CloseRewardedVideoEarly();
    bool FailRewardedVideo(const std::string& error);
    // Show succeeded, then closed.
    bool PlayInterstitial();
    bool FailInterstitial(const std::string& error);
    // Answers the latest banner load.
    bool DeliverBannerLoaded();

    // A fresh run: no calls, no pending adverts, no handlers, both kinds available.
    void ResetForNewWorld();

protected:
    // For a network that plays adverts itself: answers the oldest pending request of a kind, false when none.
    bool TakePendingRewardedVideo() { return TakePending(pendingRewarded_); }
    bool TakePendingInterstitial() { return TakePending(pendingInterstitials_); }
    bool TakePendingBanner() { return TakePending(pendingBanners_); }

private:
    void Record(MediationCallKind kind, std::string text = {}, std::optional<double> value = std::nullopt);
    static bool TakePending(int& pending);

    std::vector<MediationCall> calls_;
    std::optional<BannerRequest> lastBanner_;
    std::string currentRewardedAdName_;
    bool interstitialAvailable_ = true;
    bool rewardedVideoAvailable_ = true;
    int pendingRewarded_ = 0;
    int pendingInterstitials_ = 0;
    int pendingBanners_ = 0;
};

}  // namespace sdk
