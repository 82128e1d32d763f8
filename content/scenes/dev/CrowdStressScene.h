#pragma once
// `vorn --scene crowd --crowd N`: the crowd stress scene with a camera over the
// field, so it can be watched in the window as well as measured headless.
namespace eng {
class Scene;
}

namespace vorn {

class CrowdStressScene {
public:
    // Contestants in the next build (clamped to 1..2000; 456 unless set).
    static void SetCount(int count);
    static int count();
    static void Build(eng::Scene& scene);
};

}  // namespace vorn
