#pragma once
// Tug of war played as the soldier: the level shell, the map variants, the controller with the rope and both
// teams under it, the platforms over the gap with their edge markers, the deadly ground, the guards and the post.
#include "game/core/SceneIndex.h"

namespace eng {
class Scene;
}

namespace vorn {

class RopeScene {
public:
    static constexpr SceneIndex kIndex = SceneIndex::Game_Rope_AsSoldier;
    static constexpr const char* kControllerName = "GameManager_Rope_AsSoldier";
    // What this level offers when it ends: the machine-gun bonus level.
    static constexpr const char* kOffer = "MassKill";
    // Twice the usual solver passes: six bodies hanging from one chain of links stretch it apart with fewer.
    static constexpr int kSolverIterations = 20;

    static void Build(eng::Scene& scene);
};

}  // namespace vorn
