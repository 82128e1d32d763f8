#pragma once
// The platform's rewarded-video service: it asks the game to show a rewarded video for a named placement and
// follows its progress through the events below. The game implements it over the mediation SDK.
#include "engine/core/Event.h"

#include <string>

namespace vorn {

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    virtual bool IsRewardedVideoAdAvailable() const = 0;
    virtual bool IsRewardedVideoAdShowing() const = 0;
    virtual const std::string& CurrentRewardedVideoAdPlacement() const = 0;
    // False when the video cannot be shown now.
    virtual bool ShowRewardedVideo(const std::string& placement) = 0;
    virtual void InformAdVideoSuggested(const std::string& placement) = 0;

    eng::Event<std::string> OnRewardedVideoAdSuggested;  // placement
    eng::Event<std::string> OnRewardedVideoAdStarted;
    eng::Event<std::string> OnRewardedVideoAdOpened;  // placement
    eng::Event<std::string> OnRewardedVideoAdClicked;
    eng::Event<std::string, int, std::string> OnRewardedVideoAdRewarded;  // name, amount, placement
    eng::Event<std::string> OnRewardedVideoAdClosed;
    eng::Event<std::string> OnRewardedVideoAdShowFailed;
    eng::Event<bool> OnRewardedVideoAdShowingChanged;
    eng::Event<bool> OnRewardedVideoAvailabilityChanged;

protected:
    RewardedVideoService() = default;
    RewardedVideoService(const RewardedVideoService&) = delete;
    RewardedVideoService& operator=(const RewardedVideoService&) = delete;
};

}  // namespace vorn
