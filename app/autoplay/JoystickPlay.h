#pragma once
// The levels played with the on-screen joystick rather than the aim area (the player as a contestant): the level's
// own strategy says what the thumb should do, and the pilot does it with pointer events. A scene with an aim area
// is the soldier's, and is left to the aiming.
#include "app/autoplay/JoystickPilot.h"
#include "app/autoplay/RedLightRunner.h"
#include "app/autoplay/SceneScan.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vorn::app {

class JoystickPlay {
public:
    // Plays one frame when `scene` is a joystick level. True when the frame is the joystick's: the thumb is down
    // or has just been lifted, so nothing else may touch the screen in it.
    bool Tick(SceneScan& scan, const eng::Scene& scene, bool innocent, const JoystickPilot::Push& push);

    const JoystickPilot& pilot() const { return pilot_; }

private:
    JoystickPilot pilot_;
    RedLightRunner redLight_;
    // An object of the scene played last: it reads null once another scene is loaded.
    eng::Ref<eng::GameObject> scene_;
};

}  // namespace vorn::app
