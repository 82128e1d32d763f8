#pragma once
// Red light, green light played as a contestant (a bonus level): the level shell without start controls (the level
// starts itself), the level controller with the crowd under it, the red-light field without the soldier's post,
// the player's own contestant in the crowd's second row, the joystick drawn where the thumb rests, the camera
// behind and above the player following it, and the light bar and touch-to-move hints over it all.
#include "engine/math/Types.h"
#include "game/core/SceneIndex.h"

namespace eng {
class Scene;
}

namespace vorn {

class RedLightGamerScene {
public:
    static constexpr SceneIndex kIndex = SceneIndex::Game_RedGreenLight_AsGamer;
    static constexpr const char* kControllerName = "GameManager_RedGreenLight_AsGamer";
    static constexpr const char* kCrowdName = "Gamers";
    // A crowd round the player, not so big that the player is lost in it: two rows of 13 with the player's place.
    static constexpr int kContestants = 25;
    static constexpr int kGuards = 4;
    // Just outside the crowd's lane, so the guards ahead stand in the player's view down the field.
    static constexpr float kGuardX = 11;
    // Long enough that the line takes a few rounds of green at the player's 5 m/s.
    static constexpr float kFieldLength = 50;
    // The middle of the back row: contestants on both sides and all ahead, none between the camera and the player.
    static constexpr int kPlayerSlot = 19;
    // A thumb resting on the glass does not steer: a sixth of the knob's travel.
    static constexpr float kJoystickDeadZone = 0.16f;
    // The camera behind and above the player's shoulders, looking down the field past it.
    static constexpr eng::Vec3 kCameraGap{0.0f, 3.4f, -5.6f};
    static constexpr float kCameraPitch = 17;  // degrees down
    // The player stays this far inside the field's walls.
    static constexpr float kWallMargin = 1;

    static void Build(eng::Scene& scene);
};

}  // namespace vorn
