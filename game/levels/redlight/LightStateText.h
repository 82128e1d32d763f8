#pragma once
// "Green light" and "red light" written across the screen, on the iOS builds only (an iPhone, or the iOS test
// switch): the red text from the doll's warning before red, the green one while the light is green. Elsewhere it
// never shows either.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/LightState.h"

namespace eng {
class Text;
}

namespace vorn {

class LightStateText : public eng::Component {
public:
    eng::Ref<eng::Text> greenText;
    eng::Ref<eng::Text> redText;

protected:
    void Awake() override;

private:
    void OnRedLightPrepare();
    void OnLightStateChanged(LightState lightState);
};

}  // namespace vorn
