#pragma once
// The sugar cookie played as the soldier: the level shell, the level controller with the seated rows under it,
// and the cookie yard around them.
#include "content/scenes/cookie/CookieYard.h"
#include "game/core/SceneIndex.h"

namespace eng {
class Scene;
}

namespace vorn {

class CookieScene {
public:
    static constexpr SceneIndex kIndex = SceneIndex::GameSugar_AsSoldier;
    static constexpr const char* kControllerName = "GameManager_Sugar";
    // Three rows of four: nine break their cookie, one every 6 to 8 s, the last about a minute in, which leaves
    // a player who keeps up some twenty seconds to spare; one who falls behind meets the rest in the 15 s after
    // the contestants' time.
    static constexpr int kRows = 3;
    static constexpr int kPerRow = 4;
    static constexpr int kContestants = kRows * kPerRow;
    static constexpr int kGuardsPerSide = 2;
    // What this level offers when it ends: the cookie carved as a contestant.
    static constexpr const char* kOffer = "CookieGame";

    static void Build(eng::Scene& scene);
    // The level on a yard seated otherwise (the rows go under the controller whatever `yard` says).
    static void BuildSeated(eng::Scene& scene, CookieYardOptions yard);
    // The yard as this level seats it.
    static CookieYardOptions Yard();
};

}  // namespace vorn
