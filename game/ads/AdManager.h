#pragma once
// The one advert manager of the run. It answers the game's advert requests from the bus (a rewarded video and
// then its reward, an interstitial, the interstitial check at each level load, the reset of the watch count on
// the result screen), paces interstitials, keeps the banner and, on an iPhone, stops the game clock and the
// sound while a full-screen advert plays. Which kinds may show is decided by playerAdsType alone.
#include "engine/core/Component.h"
#include "engine/core/Static.h"
#include "game/ads/AdsType.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {
class MediationSdk;
struct AdReward;
}  // namespace sdk

namespace vorn {

class AdsTypeData;

class AdManager : public eng::Component {
public:
    static AdManager* Instance() { return instance_; }

    // Rewarded videos completed since the last level result.
    int rewardedVideoAdWatched = 0;
    // The reward of the latest rewarded-video request, until it is granted or replaced.
    static inline eng::Static<std::function<void()>> rewardedVideoAdAction;
    // The run's shared asset when left unset.
    std::shared_ptr<AdsTypeData> playerAdsType;
    // Interstitial checks received (level loads).
    int levelsLoaded = 0;

    bool BannersEnabled() const { return IsEnabled(AdsType::Banner); }
    bool InterstitialsEnabled() const { return IsEnabled(AdsType::Interstitial); }
    bool RewardVideoEnabled() const { return IsEnabled(AdsType::RewardVideo); }
    void SetBannersEnabled(bool enabled) { SetEnabled(AdsType::Banner, enabled); }
    void SetInterstitialsEnabled(bool enabled) { SetEnabled(AdsType::Interstitial, enabled); }
    void SetRewardVideoEnabled(bool enabled) { SetEnabled(AdsType::RewardVideo, enabled); }

    void Show_Banner();
    void Hide_Banner();
    // Bind to a listener of playerAdsType: a banner switched off goes at once; switched on, it waits for a restart.
    void OnAdsTypeChanged(AdsType adsType);

    // The bus requests.
    void showRewardedVideoAd(std::function<void()> rewardAction);
    void showInterstitial();
    void onCheckISAd();
    void resetRewardedVideoWatchCount();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Full-screen adverts stop the clock and the sound only where the platform asks for it (an iPhone).
    virtual bool PausesForFullScreenAds() const;

private:
    bool IsEnabled(AdsType bit) const;
    void SetEnabled(AdsType bit, bool enabled);
    void Check_ShowInterstitial();

    void OnRewardedVideoAdRewardedEvent(const sdk::AdReward& reward);
    void OnBannerAdLoadedEvent(const std::string& adUnit);
    void OnFullScreenAdStarted(const std::string& adUnit);
    void OnRewardedVideoAdClosedEvent(const std::string& adUnit);
    void OnInterstitialAdClosedEvent();
    static void PauseGame(bool paused);

    sdk::MediationSdk* sdk_ = nullptr;  // the SDK whose notifications Start subscribed to
    bool pausing_ = false;

    static inline eng::Static<AdManager*> instance_{nullptr};
};

}  // namespace vorn
