#include "game/ads/AdsTypeData.h"

namespace vorn {

std::shared_ptr<AdsTypeData> AdsTypeData::Asset() {
    if (!asset_.get()) asset_ = std::make_shared<AdsTypeData>();
    return asset_;
}

AdsTypeData::AdsTypeData() : value_(kKey, static_cast<int>(AdsType::All)) {
    // The stored value lives inside this object, so the forwarding handler never outlives it.
    value_.Changed.Add([this](int value) { Changed.Invoke(static_cast<AdsType>(value)); });
}

}  // namespace vorn
