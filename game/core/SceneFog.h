#pragma once
// Whether the active scene is drawn with fog: a per-scene setting (eng::Scene::Service<SceneFog>()) that GameMap
// writes when its scene begins and the renderer reads each frame. Unset means the scene did not say, and the
// renderer keeps its own default.
#include <optional>

namespace vorn {

struct SceneFog {
    std::optional<bool> enabled;
};

}  // namespace vorn
