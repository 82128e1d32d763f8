#pragma once
// The sugar-cookie yard, for the levels that carve on it: the walkable ground with its navigation mesh and its
// walls, the contestants seated cross-legged in rows facing the soldier, each over its cookie tin, the guards
// standing along both sides (the first of each side with the laser tracker that marks the targets), the
// soldier's raised post in front of the rows with "Player_Soldier" and the camera rig, and the map variants
// with their fog.
//
// Build it after the level shell (the bus must exist). Each row is an object under `rowParent`, so a level
// controller finds the contestants row by row among its children. Needs the prefabs registered.
#include "engine/math/Types.h"

#include <vector>

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace vorn {

class Gamer;
class GameMapManager;
class LaserTracker;
class VornSoldier;

struct CookieYardOptions {
    int rows = 4;
    int perRow = 4;
    int guardsPerSide = 2;
    // -1: every map variant, the scene's completion count choosing one; 0 or more: that variant alone.
    int mapVariant = -1;
    // Where the rows go; a root object "Contestants" when null.
    eng::Transform* rowParent = nullptr;
};

struct CookieYardParts {
    eng::GameObject* ground = nullptr;
    eng::GameObject* maps = nullptr;
    GameMapManager* mapManager = nullptr;  // null when a single variant was asked for
    eng::GameObject* soldier = nullptr;
    eng::GameObject* cameraRig = nullptr;
    std::vector<eng::GameObject*> rows;
    std::vector<Gamer*> contestants;
    std::vector<eng::GameObject*> tins;
    std::vector<VornSoldier*> guards;
    std::vector<LaserTracker*> lasers;
};

class CookieYard {
public:
    static constexpr int kMapVariants = 2;
    // The walled yard the contestants may move in. A runaway aims for a point within 20 m of the middle along x
    // and z: the yard holds every such point, so nobody runs into a wall.
    static constexpr float kHalfWidth = 22;
    static constexpr float kNearZ = -21;  // a low barrier on this side, the post beyond it
    static constexpr float kFarZ = 22;
    // Places: across the row, and from one row to the next; wide enough for a runaway to pass between. Every
    // other row is shifted half a place, so a finisher who stands up to dance never hides the head of the one
    // sitting behind it from the post.
    static constexpr float kSpacingX = 1.7f;
    static constexpr float kSpacingZ = 2.4f;
    // The tin lies on the ground this far in front of its contestant, where the seated hands reach.
    static constexpr float kTinAhead = 0.6f;
    // The guards stand this far out from the middle of the rows.
    static constexpr float kGuardX = 6;
    // The post stands outside the yard in front of the rows, a tower high enough that a seated head is seen
    // over the dancer standing in the row before it.
    static constexpr float kPostZ = -24;
    static constexpr float kPostHeight = 11;
    // The laser leaves a guard's chest, a little ahead of it, where a rifle's sight would be.
    static constexpr eng::Vec3 kLaserFromGuard{0.2f, 1.4f, 0.3f};

    static CookieYardParts Build(eng::Scene& scene, const CookieYardOptions& options);

    // Where the contestant of row `row` (0 nearest the post), place `column` sits; it faces the post.
    static eng::Vec3 Seat(const CookieYardOptions& options, int row, int column);
};

}  // namespace vorn
