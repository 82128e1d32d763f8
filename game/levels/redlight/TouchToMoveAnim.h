#pragma once
// The animated hint that asks the player to touch and move: shown during green and hidden during red until the
// joystick is first pressed (at any time, even on red); after that it is gone for good.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/core/LightState.h"

namespace vorn {

class EasyJoystick;

class TouchToMoveAnim : public eng::Component {
public:
    bool indicateDone = false;
    // The scene's joystick, found at creation when unset.
    eng::Ref<EasyJoystick> joystick;

protected:
    void Awake() override;

private:
    void OnPress(eng::Vec2 screen);
    void OnLightStateChanged(LightState lightState);

    eng::Subscriptions listening_;  // the press and the light, ended by the first press
};

}  // namespace vorn
