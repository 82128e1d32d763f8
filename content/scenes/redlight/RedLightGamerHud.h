#pragma once
// What the player sees over the field when running it as a contestant: the light bar under the timer, filling red
// as the doll's song runs out; "GREEN LIGHT" / "RED LIGHT" across the screen (iOS builds only); and, until the
// joystick is first pressed, a pulsing "TOUCH TO MOVE" hint with a ring where the thumb goes. One canvas of its
// own, above the joystick's touch surface but taking no touches, so every press reaches the joystick.
#include "engine/math/Types.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class LightBar;
class LightStateText;
class TouchToMoveAnim;
class TouchToMoveIndicator;

struct RedLightGamerHudParts {
    eng::GameObject* canvas = nullptr;
    LightBar* lightBar = nullptr;
    LightStateText* lightStateText = nullptr;
    TouchToMoveAnim* touchToMove = nullptr;
    TouchToMoveIndicator* indicator = nullptr;
};

class RedLightGamerHud {
public:
    static constexpr const char* kName = "RedLightHud";
    static constexpr int kSortingOrder = 9;  // under the HUD's counters and the timer, over the field
    // Where the thumb is asked to go, as a share of the screen: low in the middle, clear of the wallet.
    static constexpr eng::Vec2 kThumbAnchor{0.5f, 0.2f};
    static constexpr const char* kBarClip = "LightBar_Pulse";
    static constexpr const char* kHintClip = "TouchToMove_Pulse";

    static RedLightGamerHudParts Build(eng::Transform* parent);
};

}  // namespace vorn
