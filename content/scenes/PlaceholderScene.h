#pragma once
// A scene whose content is not built yet: only the scene's EventManager, and a log line saying so. Without a
// level controller nothing moves on from it; the run stays there.
namespace eng {
class Scene;
}

namespace vorn {

class PlaceholderScene {
public:
    static void Build(eng::Scene& scene);
};

}  // namespace vorn
