#pragma once
// Creates the two advert services the platform calls (rewarded video, interstitial) and keeps them for as long
// as its object lives: on the first scene's persistent root, for the whole run. The platform and the analytics
// reach them through Instance().
#include "engine/core/Component.h"
#include "engine/core/Static.h"

#include <memory>

namespace vorn {

class InterstitialService;
class RewardedVideoService;

class AdServices : public eng::Component {
public:
    static AdServices* Instance() { return instance_; }

    // Made on first use, so a scene can hand them to its components while it is being built.
    const std::shared_ptr<RewardedVideoService>& RewardedVideo();
    const std::shared_ptr<InterstitialService>& Interstitial();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<RewardedVideoService> rewardedVideo_;
    std::shared_ptr<InterstitialService> interstitial_;

    static inline eng::Static<AdServices*> instance_{nullptr};
};

}  // namespace vorn
