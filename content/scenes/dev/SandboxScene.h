#pragma once
// The development scene that shows every presentation feature on one screen: running mannequins, a laser,
// looping and bursting particles, an outlined target, fog, and a canvas with an icon, an animated bar, rich
// text, a button, a toggle and a scroll list. The render test reads its pixels, so the colours it checks
// and the names of the objects it projects are public here.
#include "engine/math/Types.h"

namespace eng {
class Scene;
}

namespace vorn {

class SandboxScene {
public:
    // Objects the render test finds by name.
    static constexpr const char* kMarkedObject = "Marked Contestant";
    static constexpr const char* kLaserObject = "Laser";
    static constexpr const char* kTitleObject = "Title";

    // Strong colours that appear nowhere else on screen.
    static inline const eng::Color kOutlineColor{1, 0, 1, 1};
    static inline const eng::Color kLaserColor{1, 0.1f, 0.1f, 1};
    static inline const eng::Color kTitleHighlight{1, 1, 0, 1};  // "yellow" in the title's markup

    static void Build(eng::Scene& scene);
};

}  // namespace vorn
