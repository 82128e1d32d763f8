#pragma once
// The set of advert kinds the game may show, kept by the shared-value service across runs (default: all of them).
// It is the one switch for adverts: the manager and every listener read it, and hear when it changes.
#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/core/Subscription.h"
#include "game/ads/AdsType.h"
#include "sdk/assets/ValueAsset.h"

#include <memory>

namespace vorn {

class AdsTypeData {
public:
    static constexpr const char* kKey = "AdsTypeData";

    // The run's asset: holders share one object, so a change made through any of them reaches every listener.
    static std::shared_ptr<AdsTypeData> Asset();

    AdsTypeData();
    AdsTypeData(const AdsTypeData&) = delete;
    AdsTypeData& operator=(const AdsTypeData&) = delete;

    AdsType Value() const { return static_cast<AdsType>(value_.Value()); }
    // Stores the set; listeners hear the new value only when it differs from the stored one.
    void SetValue(AdsType value) { value_.SetValue(static_cast<int>(value)); }

    eng::Event<AdsType> Changed;

private:
    sdk::ValueAsset<int> value_;
    eng::Subscription forward_;  // value_'s changes, raised as Changed
    static inline eng::Static<std::shared_ptr<AdsTypeData>> asset_;
};

}  // namespace vorn
