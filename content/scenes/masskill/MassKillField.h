#pragma once
// The machine-gun field: an open, walled strip of grass with its navigation mesh, the crowd standing in a block
// near the soldier and facing down the field, the finish line across the far end (where the runners are sent)
// with a wall behind it, and the soldier's low post behind the crowd holding the machine gun: the machine gun's
// crosshair in place of the scope, and the first-person gun under the camera that comes up with the aim.
//
// Build it after the level shell (the bus must exist). The crowd goes under `crowdParent`, so a level controller
// finds it among its children. Needs the prefabs registered.
#include "engine/math/Types.h"
#include "game/levels/masskill/GameManager_MassKill.h"

#include <optional>
#include <vector>

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace vorn {

class Gamer;

struct MassKillFieldOptions {
    int rows = 6;
    int perRow = 8;
    // Where the front row stands; the field's own (kCrowdFrontZ) when unset.
    std::optional<float> frontZ;
    // Where the crowd goes; a root object "Runners" when null.
    eng::Transform* crowdParent = nullptr;
};

struct MassKillFieldParts {
    eng::GameObject* ground = nullptr;
    eng::GameObject* finishLine = nullptr;
    eng::GameObject* soldier = nullptr;
    eng::GameObject* cameraRig = nullptr;
    eng::GameObject* fpsCrosshair = nullptr;
    eng::GameObject* firstPersonGun = nullptr;
    std::vector<Gamer*> contestants;
};

class MassKillField {
public:
    // The runners' line, where the controller sends them.
    static constexpr float kFinishZ = GameManager_MassKill::kFinishZ;
    // The finish trigger reaches this far short of the line and as far beyond: a runner that stops a step short
    // behind the ones already standing there has still escaped.
    static constexpr float kFinishReach = 1;
    // The wall the runners make for, a few steps past the line.
    static constexpr float kWallZ = 49;
    static constexpr float kHalfWidth = 22;  // the grass runs x in [-22, 22], the finish line's whole width
    // The crowd's front row; rows stand behind it toward the post. From the back row it is some 56 m to the line,
    // which the slowest runners (2.4 m/s) do not cover in the 20 s, while the quickest of the front row are
    // through in about 11 s: a player who hesitates sees some escape, and the countdown still matters.
    static constexpr float kCrowdFrontZ = -4;
    // Places across a row and from row to row: room for each to set off without shoving.
    static constexpr float kSpacingX = 1.5f;
    static constexpr float kSpacingZ = 1.4f;
    // The post stands behind the crowd, low: the soldier sees over the heads, and the far end is still in view.
    static constexpr float kPostZ = -20;
    static constexpr float kPostHeight = 3.5f;
    // The soldier starts looking a little down, so the crowd and the line beyond it are both in view.
    static constexpr float kStartPitch = 10;

    static MassKillFieldParts Build(eng::Scene& scene, const MassKillFieldOptions& options);

    // Where the contestant of row `row` (0 the front row) and place `column` stands, before its jitter.
    static eng::Vec3 Place(const MassKillFieldOptions& options, int row, int column);
    static eng::Vec3 PostBase() { return {0, 0, kPostZ}; }
};

}  // namespace vorn
