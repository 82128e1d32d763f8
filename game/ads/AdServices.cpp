/*
 * Builds each service on the first call of its getter, at the latest in Awake, and hands out that
 * same instance until OnDestroy.
 */
#include "game/ads/AdServices.h"

#include "game/ads/QuellInterstitialService.h"
#include "game/ads/QuellRewardedVideoService.h"

namespace vorn {

const std::shared_ptr<RewardedVideoService>& AdServices::RewardedVideo() {
    if (!rewardedVideo_) rewardedVideo_ = std::make_shared<QuellRewardedVideoService>();
    return rewardedVideo_;
}

const std::shared_ptr<InterstitialService>& AdServices::Interstitial() {
    if (!interstitial_) interstitial_ = std::make_shared<QuellInterstitialService>();
    return interstitial_;
}

void AdServices::Awake() {
    instance_ = this;
    RewardedVideo();
    Interstitial();
}

void AdServices::OnDestroy() {
    // Gives up only this object's share; a holder of its own shared_ptr copy keeps the service
    // alive.
    rewardedVideo_.reset();
    interstitial_.reset();
    if (instance_.get() == this) instance_ = nullptr;
}

}  // namespace vorn
