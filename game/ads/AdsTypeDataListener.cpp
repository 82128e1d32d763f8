/*
 * Subscribes on enable and unsubscribes on disable, with Raise handing each value on to onChanged.
 */
#include "game/ads/AdsTypeDataListener.h"

#include "game/ads/AdsTypeData.h"

namespace vorn {

void AdsTypeDataListener::OnEnable() {
    listening_ = adsTypeData;
    // With no asset set, enabling subscribes to nothing.
    if (listening_) listening_->Changed.Add(this, &AdsTypeDataListener::Raise);
}

void AdsTypeDataListener::OnDisable() {
    if (listening_) listening_->Changed.Remove(this, &AdsTypeDataListener::Raise);
    listening_.reset();
}

void AdsTypeDataListener::Raise(AdsType adsType) { onChanged.Invoke(adsType); }

}  // namespace vorn
