/*
 * Tests the allowed advert kinds against the filter once in Awake and again on each change,
 * raising onChanged on a pass.
 */
#include "game/ads/ExecuteOnAdsTypeChanged.h"

#include "game/ads/AdsTypeData.h"

namespace vorn {

void ExecuteOnAdsTypeChanged::Awake() {
    listening_ = adsType;
    if (!listening_) return;
    Keep(listening_->Changed.Subscribe(this, &ExecuteOnAdsTypeChanged::Evaluate));
    Evaluate(listening_->Value());
}

void ExecuteOnAdsTypeChanged::OnDestroy() { listening_.reset(); }

void ExecuteOnAdsTypeChanged::Evaluate(AdsType ads) {
    bool passes = false;
    // With filter 6 and ads 5 the common bits are 4, so Any passes and All does not.
    switch (mode) {
        case FilterMode::Any: passes = (ads & filter) != AdsType::None; break;
        case FilterMode::All: passes = (ads & filter) == filter; break;
        default: return;  // an unknown mode decides nothing
    }
    if (passes != inverseFilter) onChanged.Invoke();
}

}  // namespace vorn
