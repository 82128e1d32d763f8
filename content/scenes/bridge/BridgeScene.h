#pragma once
// The glass bridge played as the soldier: the level shell, the controller with the queue and the bridge under
// it, the platforms over the drop, the guards, the soldier's post and the map variants.
#include "game/core/SceneIndex.h"

#include <array>

namespace eng {
class Scene;
}

namespace vorn {

class BridgeScene {
public:
    static constexpr SceneIndex kIndex = SceneIndex::GameJump_AsSoldier;
    static constexpr const char* kControllerName = "GameManager_Jump_AsSoldier";
    static constexpr const char* kQueueName = "Gamers";
    static constexpr const char* kBridgeName = "GlassBridge";
    // Jumps from which each contestant of the line takes a false panel when offered one (a failPhase f fails
    // from its jump f / 2 on, on a row nobody has landed on). The first four heads of the line fail on rows 1,
    // 3, 5 and 7, each after crossing a row or more, so the line keeps moving; the rest find every row known.
    static constexpr int kSafe = 99;
    static constexpr std::array<int, 9> kFailPhases = {2, 6, 10, 14, kSafe, kSafe, kSafe, kSafe, kSafe};
    // What this level offers when it ends: the machine-gun bonus level.
    static constexpr const char* kOffer = "MassKill";

    static void Build(eng::Scene& scene);
};

}  // namespace vorn
