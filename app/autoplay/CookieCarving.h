#pragma once
// The bot at the sugar cookie carved as a contestant: the carver decides what the thumb should do, and the thumb
// does it on the joystick with pointer events. Other scenes are left alone.
#include "app/autoplay/CookieCarver.h"
#include "app/autoplay/JoystickPilot.h"
#include "app/autoplay/SceneScan.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vorn::app {

class CookieCarving {
public:
    // Plays one frame when `scene` is the cookie carved as a contestant. True when the frame is the thumb's: it is
    // down or has just been lifted, so nothing else may touch the screen in it.
    bool Tick(SceneScan& scan, const eng::Scene& scene, bool innocent, const JoystickPilot::Push& push);

    const CookieCarver& carver() const { return carver_; }
    const JoystickPilot& thumb() const { return thumb_; }

private:
    CookieCarver carver_;
    JoystickPilot thumb_;
    // An object of the scene played last: it reads null once another scene is loaded.
    eng::Ref<eng::GameObject> scene_;
};

}  // namespace vorn::app
