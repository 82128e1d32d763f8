#include "content/scenes/dev/CrowdCrosshair.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace vorn {
namespace {

// Obstacles and the ground stop a shot; only ragdoll bones count as a target.
const uint32_t kShotMask = eng::LayerMask::GetMask({"Ragdoll", "Obstacle", "Ground"});
const int kRagdollLayer = eng::LayerMask::NameToLayer("Ragdoll");

// The aim wanders over the field on two slow, unrelated sweeps so that it
// crosses every part of the crowd without a pattern the crowd could fall into.
eng::Vec3 AimPoint(double t, const eng::Vec2& sweep) {
    return {sweep.x * static_cast<float>(std::sin(0.37 * t)), 1.2f,
            sweep.y * static_cast<float>(std::sin(0.23 * t + 1))};
}

}  // namespace

eng::Collider* CrowdCrosshair::target() const { return target_.get(); }

void CrowdCrosshair::FixedUpdate() {
    direction_ = glm::normalize(AimPoint(eng::Time::time(), sweep) - eye);
    eng::RaycastHit hit;
    ++rays_;
    const bool any = eng::Physics::Raycast(eng::Ray(eye, direction_), hit, reach, kShotMask);
    if (any && hit.collider->layer() == kRagdollLayer) {
        target_ = hit.collider;
        ++hits_;
    } else {
        target_ = nullptr;
    }
}

}  // namespace vorn
