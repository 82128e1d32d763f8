#pragma once
// The short loading screen shown between two scenes. For now an object and a log line; the presentation
// draws the game's name and a spinner here.
namespace eng {
class Scene;
}

namespace vorn {

class TransitionScene {
public:
    static constexpr const char* kLoadingObject = "Loading";

    static void Build(eng::Scene& scene);
};

}  // namespace vorn
