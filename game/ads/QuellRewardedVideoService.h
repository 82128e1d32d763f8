#pragma once
// The game's rewarded-video service over the mediation SDK. One video at a time: a request while one shows is
// refused and logged. Where rewarded videos are off (or in the editor) a request is granted at once with a
// reward of 1, without an advert.
#include "engine/core/Subscription.h"
#include "game/ads/RewardedVideoService.h"

#include <cstdint>
#include <string>

namespace sdk {
class MediationSdk;
struct AdReward;
}  // namespace sdk

namespace vorn {

class QuellRewardedVideoService : public RewardedVideoService {
public:
    // Subscribes to the rewarded-video notifications of the SDK in use now, until destroyed (or until that SDK is
    // uninstalled: it must then stop notifying).
    QuellRewardedVideoService();
    ~QuellRewardedVideoService() override;

    bool IsRewardedVideoAdAvailable() const override;
    bool IsRewardedVideoAdShowing() const override { return showing_; }
    const std::string& CurrentRewardedVideoAdPlacement() const override { return placement_; }
    bool ShowRewardedVideo(const std::string& placement) override;
    void InformAdVideoSuggested(const std::string& placement) override;

private:
    static bool GrantsWithoutAdvert();
    void OnRewarded(const sdk::AdReward& reward);
    void EndShowing();

    sdk::MediationSdk* sdk_;
    bool showing_ = false;
    std::string placement_;
    eng::Subscriptions sdkEvents_;
};

}  // namespace vorn
