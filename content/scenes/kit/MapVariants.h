#pragma once
// A level's map variants: the scene's sky and fog settings, and one GameMap per variant under "Maps/AndroidMaps"
// (the main maps serve iOS too), each built by its own function. The GameMapManager picks the one to show.
#include "engine/math/Types.h"

#include <span>

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace vorn {

class GameMapManager;

struct MapSky {
    eng::Color fogColor{1};
    float fogStart = 0, fogEnd = 0;
    eng::Color sky{1}, horizon{1};
};

struct MapVariant {
    const char* name;
    bool fog;
    void (*build)(eng::Scene& scene, eng::Transform* parent);
};

class MapVariants {
public:
    static GameMapManager* Build(eng::Scene& scene, const MapSky& sky, std::span<const MapVariant> variants);
};

}  // namespace vorn
