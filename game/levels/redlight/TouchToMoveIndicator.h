#pragma once
// Where to put the thumb: shown during green and hidden during red. From the first light on, the first press on
// the joystick retires it for good; a press before any light leaves it waiting.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/core/LightState.h"

namespace vorn {

class EasyJoystick;

class TouchToMoveIndicator : public eng::Component {
public:
    // The scene's joystick, found at creation when unset.
    eng::Ref<EasyJoystick> joystick;

    bool retired() const { return retired_; }

protected:
    void Awake() override;

private:
    void OnPress(eng::Vec2 screen);
    void OnLightStateChanged(LightState lightState);

    eng::Subscriptions listening_;  // the light, then the press too; ended by that press
    bool listensToPress_ = false;
    bool retired_ = false;
};

}  // namespace vorn
