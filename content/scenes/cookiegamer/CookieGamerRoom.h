#pragma once
// The room where the player carves the sugar cookie as a contestant: the floor the broken pieces fall onto, the
// tin in front of the player's seat, two more carvers over their tins to either side, the guards in a line behind
// the player, and the map variants. Each variant has its own look (floor, walls, the shape painted large on the
// wall behind the player, fog) and its own cookie, of its own shape, lying on the tin: a circle, a triangle, a
// star, an umbrella.
//
// Build it after the level shell (the bus must exist). Needs the prefabs registered.
#include "content/prefabs/CookieOutline.h"

#include <vector>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vorn {

class Cookie;
class GameMapManager;
class VornSoldier;

struct CookieGamerRoomOptions {
    // -1: every variant, the scene's completion count choosing one; 0 or more: that variant alone.
    int mapVariant = -1;
    int guards = 3;
};

struct CookieGamerRoomParts {
    eng::GameObject* maps = nullptr;
    GameMapManager* mapManager = nullptr;  // null when a single variant was asked for
    std::vector<Cookie*> cookies;          // one per variant built, in variant order
    eng::GameObject* tin = nullptr;
    std::vector<VornSoldier*> guards;
    std::vector<eng::GameObject*> neighbours;
};

class CookieGamerRoom {
public:
    static constexpr int kMapVariants = 4;

    static CookieGamerRoomParts Build(eng::Scene& scene, const CookieGamerRoomOptions& options);
    // The shape of variant `variant`'s cookie.
    static CarvingShape ShapeOf(int variant);
};

}  // namespace vorn
