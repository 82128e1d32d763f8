/*
 * Relays AdsTypeData changes to onChanged while enabled, holding its own reference so the
 * subscribed object outlives a reassigned field.
 */
#include "game/ads/AdsTypeDataListener.h"

#include "game/ads/AdsTypeData.h"

namespace vorn {

void AdsTypeDataListener::OnEnable() {
    listening_ = adsTypeData;
    if (listening_) KeepWhileEnabled(listening_->Changed.Subscribe(this, &AdsTypeDataListener::Raise));
}

void AdsTypeDataListener::OnDisable() { listening_.reset(); }

void AdsTypeDataListener::Raise(AdsType adsType) { onChanged.Invoke(adsType); }

}  // namespace vorn
