#pragma once
// The sugar cookie carved as a contestant (a bonus level): the level shell without start controls or menu (the
// level starts itself), the level controller, the room with its map variants (one cookie shape to each), the
// player's contestant over the tin, the needle hand, the on-screen joystick that steers it, and the camera,
// first in front of the player with the guards behind it and then, as play starts, in close over the cookie.
#include "content/scenes/cookiegamer/CookieGamerRoom.h"
#include "game/core/SceneIndex.h"

namespace eng {
class Scene;
}

namespace vorn {

class CookieGamerScene {
public:
    static constexpr SceneIndex kIndex = SceneIndex::GameSugar_AsGamer;
    static constexpr const char* kControllerName = "GameManager_Sugar_AsGamer";
    static constexpr const char* kHandReferenceName = "HandReference";
    static constexpr const char* kCloseUpName = "CamAimPosition";
    // A thumb resting on the glass does not steer the needle: a tenth of the knob's travel.
    static constexpr float kJoystickDeadZone = 0.1f;

    static void Build(eng::Scene& scene);
    // The level in a room built otherwise (one map variant, another number of guards).
    static void BuildWith(eng::Scene& scene, const CookieGamerRoomOptions& room);
};

}  // namespace vorn
