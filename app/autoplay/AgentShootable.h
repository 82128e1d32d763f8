#pragma once
// Contestants and guards as things to shoot. A normal run shoots the level's targets (alive, marked as targets,
// their label allowed); an innocent run shoots a living contestant who is not a target. They are aimed at the
// head.
#include "app/autoplay/SceneScan.h"
#include "app/autoplay/Shootables.h"

#include <optional>
#include <string>
#include <vector>

namespace vorn {
class Agent;
}

namespace vorn::app {

class AgentShootable {
public:
    static void Collect(SceneScan& scan, const eng::Scene& scene, std::vector<eng::Component*>& out);
    // Its verdict; none when `thing` is no agent.
    static std::optional<Verdict> Judge(const eng::Component& thing);
    static void Spots(const eng::Component& thing, std::vector<AimSpot>& out);
    static std::string Describe(const eng::Component& thing);
    // The agent's collider tagged "Head"; null when it has none.
    static const eng::Collider* HeadOf(const Agent& agent);
};

}  // namespace vorn::app
