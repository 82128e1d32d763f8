#pragma once
// The bar that fills red as the doll's song runs out: empty when green begins, full when red comes. Hidden until
// the first light; each change of the light shows it and plays its animation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/LightState.h"

#include <string>

namespace eng {
class Image;
class UIAnimation;
}  // namespace eng

namespace vorn {

class LightBar : public eng::Component {
public:
    // A filled image.
    eng::Ref<eng::Image> redBar;
    eng::Ref<eng::UIAnimation> anim;

protected:
    void Awake() override;

private:
    void OnLightStateChanged(LightState lightState);
    void OnDollTurnPointChanged(float point);
};

}  // namespace vorn
