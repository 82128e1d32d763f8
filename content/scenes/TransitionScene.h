#pragma once
// The short loading screen shown between two scenes: the game's name and a turning spinner on a dark
// background, drawn by the UI over a camera that only clears.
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
