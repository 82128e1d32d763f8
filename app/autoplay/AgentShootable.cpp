/*
 * Offers a scene's agents to the autoplay bot as things to shoot. Collect gathers the active ones
 * whatever their state, Judge sorts each into target, innocent or neither, and Spots gives the
 * point to aim at. Nothing is stored here, so a verdict follows the agent's present state and can
 * change between calls.
 */
#include "app/autoplay/AgentShootable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/Agent.h"
#include "game/characters/Gamer.h"
#include "game/core/Tags.h"

#include <algorithm>

namespace vorn::app {
namespace {

bool IsPlayer(const Agent& agent) { return Agent::Player.get().get() == &agent; }

}  // namespace

void AgentShootable::Collect(SceneScan& scan, const eng::Scene& scene, std::vector<eng::Component*>& out) {
    for (Agent* agent : scan.Active<Agent>(scene)) out.push_back(agent);
}

std::optional<Verdict> AgentShootable::Judge(const eng::Component& thing) {
    const auto* agent = dynamic_cast<const Agent*>(&thing);
    if (agent == nullptr) return std::nullopt;
    if (agent->isDeath() || IsPlayer(*agent) || !agent->gameObject().activeInHierarchy()) return Verdict::Neither;
    // A target whose header is not active is left alone; returning here keeps it from being judged
    // an innocent below.
    if (agent->isTarget) return agent->headerActive ? Verdict::Target : Verdict::Neither;
    // Only a Gamer can be an innocent; other agents that are not targets count as neither.
    return dynamic_cast<const Gamer*>(agent) != nullptr ? Verdict::Innocent : Verdict::Neither;
}

const eng::Collider* AgentShootable::HeadOf(const Agent& agent) {
    for (const eng::Ref<eng::Collider>& c : agent.ragdollColliders()) {
        if (c && c->CompareTag(Tags::Head)) return c.get();
    }
    return nullptr;
}

// The head's middle, with the smallest of its half sizes to spare.
void AgentShootable::Spots(const eng::Component& thing, std::vector<AimSpot>& out) {
    const auto* agent = dynamic_cast<const Agent*>(&thing);
    const eng::Collider* head = agent != nullptr ? HeadOf(*agent) : nullptr;
    // Without a head collider no spot is added, so `out` stays as it was.
    if (head == nullptr) return;
    const eng::Vec3 e = head->bounds().extents;
    out.push_back({head->bounds().center, std::min({e.x, e.y, e.z}), head});
}

std::string AgentShootable::Describe(const eng::Component& thing) {
    const auto* agent = dynamic_cast<const Agent*>(&thing);
    if (agent == nullptr) return "?";
    return std::string(agent->isTarget ? "target " : "contestant ") + std::to_string(agent->GetID());
}

}  // namespace vorn::app
