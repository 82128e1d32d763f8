#pragma once
// Runs its onChanged when the allowed advert kinds pass its filter: at once when created, then on every change
// that passes (not only on transitions). Any: some kind of the filter is allowed; All: every kind of it is.
// inverseFilter turns the test round, e.g. "Interstitial | RewardVideo, All, inverse" fires when either is off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/AdsType.h"

#include <memory>

namespace vorn {

class AdsTypeData;

class ExecuteOnAdsTypeChanged : public eng::Component {
public:
    enum class FilterMode : int { Any = 0, All = 1 };

    std::shared_ptr<AdsTypeData> adsType;
    AdsType filter = AdsType::None;
    FilterMode mode = FilterMode::Any;
    bool inverseFilter = false;
    eng::Event<> onChanged;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Evaluate(AdsType ads);

    std::shared_ptr<AdsTypeData> listening_;
};

}  // namespace vorn
