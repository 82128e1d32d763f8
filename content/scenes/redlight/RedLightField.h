#pragma once
// The red-light playing field, for every level that plays on it: the walkable ground with its navigation mesh,
// the doll beyond the finish line, the finish line, the start area with the crowd, the guards along the sides,
// the soldier's raised post behind the start with "Player_Soldier" and the camera rig (and the scope overlays,
// which the rig needs to find), the effects manager, and the map variants with their fog. A level played from the
// field leaves the post out and keeps a place in the crowd for the player's own contestant.
//
// Build it after the level shell (the bus must exist). The crowd goes under `contestantParent`, so a level
// controller can find it among its children. Needs the prefabs registered (AllPrefabs::Register).
#include "engine/math/Types.h"

#include <vector>

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace vorn {

class Doll_Android;
class Gamer;
class GameMapManager;
class VornSoldier;

struct RedLightFieldOptions {
    int contestantCount = 32;
    int guardCount = 4;
    // Metres from the start line to the finish line.
    float fieldLength = 40;
    // -1: both map variants, the scene's completion count choosing one; 0 or 1: that variant alone.
    int mapVariant = -1;
    // Where the crowd is put; a root object "Contestants" when null.
    eng::Transform* contestantParent = nullptr;
    // The soldier's raised post with the soldier, the camera rig and the aiming overlays. A level played from the
    // field goes without and brings its own camera.
    bool soldierPost = true;
    // How far from the middle of the field the guards stand, on either side (kGuardX for the soldier's level).
    float guardX = 15;
    // A place in the crowd's rows (counted row by row from the front left) kept free for the player's own
    // contestant; the crowd takes the places around it. -1 keeps none.
    int playerSlot = -1;
};

// What the builder made; the pointers are those of the scene being built.
struct RedLightFieldParts {
    eng::GameObject* ground = nullptr;
    Doll_Android* doll = nullptr;
    eng::GameObject* greenLine = nullptr;
    eng::GameObject* startArea = nullptr;
    eng::GameObject* post = nullptr;
    eng::GameObject* soldier = nullptr;
    eng::GameObject* cameraRig = nullptr;
    eng::GameObject* maps = nullptr;
    GameMapManager* mapManager = nullptr;  // null when a single variant was asked for
    std::vector<VornSoldier*> guards;
    std::vector<Gamer*> contestants;
    eng::Vec3 playerSpot{0.0f};  // the free place in the crowd, when one was kept
};

class RedLightField {
public:
    static constexpr int kMapVariants = 2;
    // The finish line lies here whatever the field's length; the start moves back as the field grows.
    static constexpr float kFinishZ = 14;
    static constexpr float kDollBeyondFinish = 6;
    static constexpr float kStartAreaDepth = 4;
    static constexpr float kPostBehindStart = 10;
    static constexpr float kPostHeight = 4.5f;
    static constexpr float kHalfWidth = 22;  // the ground runs x in [-22, 22]: runaways pick points within 20
    static constexpr float kCrowdHalfWidth = 9;
    static constexpr float kGuardX = 15;

    static RedLightFieldParts Build(eng::Scene& scene, const RedLightFieldOptions& options);

    static float StartZ(float fieldLength) { return kFinishZ - fieldLength; }
    static eng::Vec3 DollPosition() { return {0, 0, kFinishZ + kDollBeyondFinish}; }
    static eng::Vec3 PostBase(float fieldLength) { return {0, 0, StartZ(fieldLength) - kPostBehindStart}; }
};

}  // namespace vorn
