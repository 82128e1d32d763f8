#pragma once
// The machine-gun bonus level: the level shell without its start menu (the level starts itself), the level
// controller with the crowd under it, and the field around them. The HUD shows the countdown and the score;
// the magazine count is left out, since the machine gun counts no rounds.
#include "content/scenes/masskill/MassKillField.h"
#include "game/core/SceneIndex.h"

namespace eng {
class Scene;
}

namespace vorn {

class MassKillScene {
public:
    static constexpr SceneIndex kIndex = SceneIndex::BonusLevel_MassKill;
    static constexpr const char* kControllerName = "GameManager_MassKill";
    static constexpr const char* kCrowdName = "Runners";
    // Six rows of eight: a crowd that fills the view through the machine gun, and more than a player can stop
    // in 20 s, so the score means something.
    static constexpr int kRows = 6;
    static constexpr int kPerRow = 8;
    static constexpr int kContestants = kRows * kPerRow;
    // The hint under the aim area: the machine gun fires while the finger stays down.
    static constexpr const char* kFireHint = "HOLD TO FIRE";

    static void Build(eng::Scene& scene);
    // The level with the crowd authored otherwise (it goes under the controller whatever `field` says).
    static void BuildWith(eng::Scene& scene, MassKillFieldOptions field);
    // The field as this level lays it out.
    static MassKillFieldOptions Field();
};

}  // namespace vorn
