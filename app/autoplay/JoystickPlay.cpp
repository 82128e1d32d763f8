#include "app/autoplay/JoystickPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/combat/scopes/TouchToAimArea.h"

namespace vorn::app {
namespace {

eng::GameObject* FirstRoot(const eng::Scene& scene) {
    const auto& roots = scene.RootTransforms();
    return roots.empty() ? nullptr : &roots.front()->gameObject();
}

}  // namespace

bool JoystickPlay::Tick(SceneScan& scan, const eng::Scene& scene, bool innocent, const JoystickPilot::Push& push) {
    if (scene_ == nullptr) {
        // Another scene: the finger the last one knew is gone with it.
        pilot_.Reset();
        redLight_.Reset();
        scene_ = FirstRoot(scene);
    }
    // First-found searches only: the soldier's levels pass here every frame and must not allocate.
    const EasyJoystick* joystick = scan.FirstActive<EasyJoystick>(scene);
    if (joystick == nullptr || scan.FirstActive<TouchToAimArea>(scene) != nullptr) return false;
    const bool redLight = RedLightRunner::Plays(scan, scene);
    if (!redLight && !pilot_.down()) return false;
    JoystickPilot::Wish wish;  // a finger left down where nothing is played is lifted
    if (redLight) wish = redLight_.Decide(scan, scene, innocent);
    const bool wasDown = pilot_.down();
    const bool pushed = pilot_.Fly(*joystick, wish, push);
    return wasDown || pushed;
}

}  // namespace vorn::app
