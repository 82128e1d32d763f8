/*
 * Creates the shared asset on first request and republishes changes of the stored integer as typed
 * AdsType notifications.
 */
#include "game/ads/AdsTypeData.h"

namespace vorn {

std::shared_ptr<AdsTypeData> AdsTypeData::Asset() {
    if (!asset_.get()) asset_ = std::make_shared<AdsTypeData>();
    return asset_;
}

AdsTypeData::AdsTypeData() : value_(kKey, static_cast<int>(AdsType::All)) {
    forward_ = value_.Changed.Subscribe([this](int value) { Changed.Invoke(static_cast<AdsType>(value)); });
}

}  // namespace vorn
