#pragma once
// The red light, green light level played as the soldier: the level shell, the level controller with the crowd
// under it, and the red-light field around them.
#include "game/core/SceneIndex.h"

namespace eng {
class Scene;
}

namespace vorn {

class RedLightScene {
public:
    static constexpr SceneIndex kIndex = SceneIndex::Game_RedGreenLight_AsSoldier;
    static constexpr const char* kControllerName = "GameManager_RedGreenLight_AsSoldier";
    static constexpr const char* kCrowdName = "Gamers";
    // Enough for a crowd that reads as a crowd through the scope, few enough that most reach the line.
    static constexpr int kContestants = 32;
    static constexpr int kGuards = 4;
    // What this level offers when it ends: the same field run as a contestant.
    static constexpr const char* kOffer = "RedGreenLight_AsGamer";

    static void Build(eng::Scene& scene);
};

}  // namespace vorn
