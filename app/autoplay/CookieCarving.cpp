/*
 * Runs one frame of play: carver_ reads the scene and decides a wish, and thumb_ turns it into at
 * most one pointer event on the joystick.
 */
#include "app/autoplay/CookieCarving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/scopes/EasyJoystick.h"

namespace vorn::app {

bool CookieCarving::Tick(SceneScan& scan, const eng::Scene& scene, bool innocent, const JoystickPilot::Push& push) {
    if (scene_ == nullptr) {
        // Another scene: the finger the last one knew is gone with it.
        thumb_.Reset();
        carver_.Reset();
        const auto& roots = scene.RootTransforms();
        scene_ = roots.empty() ? nullptr : &roots.front()->gameObject();
    }
    if (!CookieCarver::Plays(scan, scene)) return false;
    const EasyJoystick* joystick = scan.FirstActive<EasyJoystick>(scene);
    if (joystick == nullptr) return false;
    const JoystickPilot::Wish wish = carver_.Decide(scan, scene, innocent);
    // Taken before Fly, which clears down on a lift. A thumb held still pushes nothing, yet the
    // frame must still count as taken.
    const bool wasDown = thumb_.down();
    const bool pushed = thumb_.Fly(*joystick, wish, push);
    return wasDown || pushed;
}

}  // namespace vorn::app
