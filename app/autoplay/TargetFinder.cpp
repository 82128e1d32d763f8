#include "app/autoplay/TargetFinder.h"

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/IDamagable.h"

#include <algorithm>
#include <cmath>

namespace vorn::app {
namespace {

// The same layers the crosshair's ray sees: everything but sensors and finish lines.
constexpr uint32_t kSightMask = ~(1u << eng::LayerMask::kIgnoreRaycast);
// Past this a head is too far to pick out through the scope.
constexpr float kMaxSightDistance = 250;
// A spot is never taken for smaller than this, degrees, so a far speck does not look impossibly hard.
constexpr float kMinRadiusDegrees = 0.01f;

}  // namespace

bool TargetFinder::IsEligible(const eng::Component& thing, BotAim aim) {
    return Shootables::Judge(thing) == (aim == BotAim::Targets ? Verdict::Target : Verdict::Innocent);
}

float TargetFinder::AngularRadius(const eng::Camera& cam, const AimSpot& spot) {
    const float distance = glm::distance(cam.transform().position(), spot.point);
    return distance > 0 ? std::atan2(spot.radius, distance) * eng::Mathf::Rad2Deg : 90.0f;
}

bool TargetFinder::Visible(const eng::Camera& cam, const eng::Component& thing, const AimSpot& spot) {
    const eng::Vec3 eye = cam.transform().position();
    const eng::Vec3 to = spot.point - eye;
    const float distance = glm::length(to);
    if (distance <= 0 || distance > kMaxSightDistance) return false;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(eye, to / distance, hit, distance + 1, kSightMask)) return false;
    const auto* damagable = dynamic_cast<const IDamagable*>(&thing);
    return hit.collider != nullptr && damagable != nullptr &&
           hit.collider->GetComponentInParent<IDamagable>(true) == damagable;
}

std::optional<AimSpot> TargetFinder::VisibleSpot(const eng::Camera& cam, const eng::Component& thing) {
    for (const AimSpot& spot : Shootables::Spots(thing)) {
        if (Visible(cam, thing, spot)) return spot;
    }
    return std::nullopt;
}

namespace {

// Whether `spot` is seen within `clearance` degrees of an innocent's first spot (seen or hidden: a miss goes on
// past what hid it).
bool NearAnInnocent(const std::vector<eng::Component*>& things, const eng::Camera& cam, const AimSpot& spot,
                    float clearance) {
    if (clearance <= 0) return false;
    const ViewAngles at = Sight::AnglesTo(cam, spot.point);
    for (const eng::Component* other : things) {
        if (!TargetFinder::IsEligible(*other, BotAim::Innocents)) continue;
        const std::vector<AimSpot> spots = Shootables::Spots(*other);
        if (spots.empty()) continue;
        if (Sight::Length(Sight::Difference(at, Sight::AnglesTo(cam, spots.front().point))) < clearance) return true;
    }
    return false;
}

}  // namespace

TargetFinder::Choice TargetFinder::Choose(const std::vector<eng::Component*>& things, const eng::Camera& cam,
                                          const ViewAngles& crosshair, BotAim aim, float innocentClearance) {
    Choice best;
    float bestEffort = 0;
    for (eng::Component* thing : things) {
        if (!IsEligible(*thing, aim)) continue;
        const std::optional<AimSpot> spot = VisibleSpot(cam, *thing);
        if (!spot || NearAnInnocent(things, cam, *spot, innocentClearance)) continue;
        // The quickest to hit, as Fitts' law has it: the turn over the size of what it must land on.
        const float turn = Sight::Length(Sight::Difference(crosshair, Sight::AnglesTo(cam, spot->point)));
        const float effort = turn / std::max(AngularRadius(cam, *spot), kMinRadiusDegrees);
        if (best.thing == nullptr || effort < bestEffort) {
            best = {thing, *spot};
            bestEffort = effort;
        }
    }
    return best;
}

}  // namespace vorn::app
