#pragma once
// What stands round the rope: the two platforms with the gap between them, the edge markers ("FinishPoint") where
// each platform ends, the deadly ground at the bottom of the gap (a GroundCollider over a floor that catches the
// bodies), the guards on both platforms by the edges and the soldier's post off to the side with its terrace.
// Needs the prefabs registered.
namespace eng {
class Scene;
}

namespace vorn {

class RopeArena {
public:
    static void Build(eng::Scene& scene);
};

}  // namespace vorn
