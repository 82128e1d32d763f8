#pragma once
// The tug-of-war rope with both teams on it. The rope ("Rope", the one the level moves and turns) holds the chain
// of links ("Links", a RopeParent): the winners' part first, from its far end, then the losers' part (a
// Rope_Looser) on to the losers' end. Every link is a thin kinematic body with a hinge to the link before it and a
// trigger collider a shot finds; the winners' links show their own piece of rope, the losers' part shows its
// pieces on a separate look with the outline, which follows the links. Each contestant holds the link under its
// hands and lives under it. The losing team's front carries the edge trigger. Needs the prefabs registered.
#include "engine/math/Types.h"

#include <vector>

namespace eng {
class GameObject;
class Rigidbody;
class Scene;
class Transform;
}  // namespace eng

namespace vorn {

class Gamer;
class Rope_Looser;
class TeamFinishTrigger;

struct TugRopeParts {
    eng::Transform* rope = nullptr;
    std::vector<eng::Rigidbody*> links;
    std::vector<eng::Rigidbody*> looserLinks;
    Rope_Looser* looserPart = nullptr;
    TeamFinishTrigger* edgeTrigger = nullptr;
    std::vector<Gamer*> looserTeam;
    std::vector<Gamer*> winnerTeam;
};

class TugRope {
public:
    static constexpr const char* kRopeName = "Rope";
    // A rope's hit volume is a little fatter than its look, so that a shot grazing it counts.
    static constexpr float kLookRadius = 0.045f;
    static constexpr float kHitRadius = 0.11f;
    // Far heavier than a rope: light links under six hanging bodies stretch the chain apart, and a heavy chain
    // carries the hanging team past the vertical in a swing or two instead of sagging into place.
    static constexpr float kLinkMass = 40;
    static constexpr eng::Color kHemp{0.78f, 0.64f, 0.40f, 1};
    // The rope to shoot: the targets' red, wide enough to read on a thin line.
    static constexpr eng::Color kOutline{1, 0.12f, 0.1f, 0.9f};
    static constexpr float kOutlineWidth = 4;

    static TugRopeParts Build(eng::Scene& scene, eng::Transform* parent);
    // Where member `index` (0 at the front) of a team stands in the rope's space, losers at +x.
    static eng::Vec3 Stand(bool looser, int index);
};

}  // namespace vorn
