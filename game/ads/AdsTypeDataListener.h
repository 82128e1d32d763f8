#pragma once
// Passes every change of an AdsTypeData on to whatever the scene bound to onChanged (e.g. the advert manager's
// OnAdsTypeChanged). Listens while enabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/AdsType.h"

#include <memory>

namespace vorn {

class AdsTypeData;

class AdsTypeDataListener : public eng::Component {
public:
    std::shared_ptr<AdsTypeData> adsTypeData;
    eng::Event<AdsType> onChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Raise(AdsType adsType);

    std::shared_ptr<AdsTypeData> listening_;  // what OnEnable subscribed to, even if the field changes meanwhile
};

}  // namespace vorn
