#pragma once
// Turns the rewarded-video service's notifications into design events named prefix + placement + suffix,
// e.g. "Rewarded:LevelComplete_ExtraMoney:Taken". Does nothing while no service is given.
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace vorn {

class RewardedVideoService;

class QuellRewardedVideoAnalytics : public eng::Component {
public:
    std::string EventPrefix = "Rewarded:";
    std::string SuggestedSuffix = ":Suggested";
    std::string OpenedSuffix = ":Opened";
    std::string FailedSuffix = ":Failed";
    std::string RewardedSuffix = ":Taken";
    std::string ClosedSuffix = ":Closed";

    std::shared_ptr<RewardedVideoService> rvService;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSuggested(const std::string& placement);
    void OnOpened(const std::string& placement);
    void OnRewarded(const std::string& placement, int amount, const std::string& servicePlacement);
    void OnClosed(const std::string& placement);
    void OnShowFailed(const std::string& placement);
    void Track(const std::string& placement, const std::string& suffix) const;

    std::shared_ptr<RewardedVideoService> listening_;
};

}  // namespace vorn
