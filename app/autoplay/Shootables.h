#pragma once
// The things a shot can hurt, as the bot sees them: what there is to aim at in the scene, what shooting each one
// means now, and where on it the crosshair should go. Each kind of thing is one row of the table in
// Shootables.cpp, with its own class: AgentShootable (contestants and guards, aimed at the head), PanelShootable
// (the glass bridge's panels, aimed at the pane) and RopeShootable (the tug of war's rope, aimed at its links). A
// level whose targets are not contestants adds its kind there; the bot itself only deals in things, verdicts and
// spots.
#include "app/autoplay/SceneScan.h"
#include "engine/math/Types.h"

#include <vector>

namespace eng {
class Collider;
class Component;
class Scene;
}  // namespace eng

namespace vorn::app {

// What a shot at a thing means now.
enum class Verdict {
    Target,    // the level wants it shot
    Innocent,  // shooting it loses the level
    Neither,   // out of play: dead, broken, the player's own, or of no account to the rules
};

// A place on a thing to put the crosshair: a point on `collider` and how far from it (metres) a shot still hits.
struct AimSpot {
    eng::Vec3 point{0.0f};
    float radius = 0;
    const eng::Collider* collider = nullptr;
};

class Shootables {
public:
    // Every thing of the scene on an active object that the bot might aim at, whatever its verdict.
    static std::vector<eng::Component*> All(SceneScan& scan, const eng::Scene& scene);
    static Verdict Judge(const eng::Component& thing);
    // Where to aim on it, the best spot first; empty when it has no part to aim at.
    static std::vector<AimSpot> Spots(const eng::Component& thing);
    // What the crosshair's ray lies on now: the hurtable thing its record names, or null.
    static eng::Component* UnderCrosshair();
    // How the log names it: "target 12", "contestant 40", "false panel", ...
    static std::string Describe(const eng::Component& thing);
};

}  // namespace vorn::app
