/*
 * Picks the agent to shoot. Choose filters the given agents by eligibility, by having a head
 * collider and by a physics ray from the camera, then keeps the one whose head needs the smallest
 * turn from the crosshair. The cheap tests come before the ray, and nothing is remembered between
 * calls, so each choice reflects the scene as it stands.
 */
#include "app/autoplay/TargetFinder.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/characters/Agent.h"
#include "game/characters/Gamer.h"
#include "game/core/Tags.h"

#include <algorithm>
#include <cmath>

namespace vorn::app {
namespace {

// The same layers the crosshair's ray sees: everything but sensors and finish lines.
constexpr uint32_t kSightMask = ~(1u << eng::LayerMask::kIgnoreRaycast);
// Past this a head is too far to pick out through the scope.
constexpr float kMaxSightDistance = 250;

bool IsPlayer(const Agent& agent) { return Agent::Player.get().get() == &agent; }

}  // namespace

bool TargetFinder::IsEligible(const Agent& agent, BotAim aim) {
    if (agent.isDeath() || IsPlayer(agent) || !agent.gameObject().activeInHierarchy()) return false;
    if (aim == BotAim::Targets) return agent.isTarget && agent.headerActive;
    // The cast admits only agents that are a Gamer; others that are not targets stay excluded. The
    // label state matters for targets alone.
    return !agent.isTarget && dynamic_cast<const Gamer*>(&agent) != nullptr;
}

const eng::Collider* TargetFinder::HeadOf(const Agent& agent) {
    for (const eng::Ref<eng::Collider>& c : agent.ragdollColliders()) {
        if (c && c->CompareTag(Tags::Head)) return c.get();
    }
    return nullptr;
}

eng::Vec3 TargetFinder::HeadPoint(const eng::Collider& head) { return head.bounds().center; }

float TargetFinder::HeadAngularRadius(const eng::Camera& cam, const eng::Collider& head) {
    const eng::Vec3 e = head.bounds().extents;
    // The smallest half-extent keeps the radius inside the box on every axis. Extents of 0.12,
    // 0.15 and 0.1 at distance 10 give atan(0.1 / 10), about 0.57 degrees.
    const float radius = std::min({e.x, e.y, e.z});
    const float distance = glm::distance(cam.transform().position(), HeadPoint(head));
    return distance > 0 ? std::atan2(radius, distance) * eng::Mathf::Rad2Deg : 90.0f;
}

bool TargetFinder::Visible(const eng::Camera& cam, const Agent& agent, const eng::Collider& head) {
    const eng::Vec3 eye = cam.transform().position();
    const eng::Vec3 to = HeadPoint(head) - eye;
    const float distance = glm::length(to);
    // Also guards the division by distance below.
    if (distance <= 0 || distance > kMaxSightDistance) return false;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(eye, to / distance, hit, distance + 1, kSightMask)) return false;
    // Compares the hit collider's owner, not the collider, so another part of the same body in
    // front of the head still counts, while a wall or another agent does not.
    return hit.collider != nullptr && hit.collider->GetComponentInParent<Agent>(true) == &agent;
}

Agent* TargetFinder::Choose(const std::vector<Agent*>& agents, const eng::Camera& cam, const ViewAngles& crosshair,
                            BotAim aim) {
    Agent* best = nullptr;
    float bestTurn = 0;
    for (Agent* agent : agents) {
        if (!IsEligible(*agent, aim)) continue;
        const eng::Collider* head = HeadOf(*agent);
        if (head == nullptr || !Visible(cam, *agent, *head)) continue;
        const float turn = Sight::Length(Sight::Difference(crosshair, Sight::AnglesTo(cam, HeadPoint(*head))));
        // The null test admits the first candidate whatever its turn; on a tie the earlier agent
        // stays.
        if (best == nullptr || turn < bestTurn) best = agent, bestTurn = turn;
    }
    return best;
}

}  // namespace vorn::app
