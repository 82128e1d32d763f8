#include "game/combat/scopes/Aim.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Tags.h"

#include <algorithm>

namespace vorn {
namespace {

// Everything but the engine's ignore-raycast layer, where sensors and finish lines live.
constexpr uint32_t kRayMask = ~(1u << eng::LayerMask::kIgnoreRaycast);
// The rig puts the overlay exactly on the camera; anything farther means no rig is driving it.
constexpr float kOnCameraDistance = 0.01f;
// Any point far ahead gives the same screen offset; this one stays well inside the far plane.
constexpr float kTrailDistance = 10;

bool IsBodyPart(const eng::Collider& collider) {
    return collider.CompareTag(Tags::DamageCollider) || collider.CompareTag(Tags::Head);
}

}  // namespace

void Aim::Awake() {
    aimInfo = AimInfo{};
    if (aimIndicator) aimT = &aimIndicator->transform();
    // A screen-space canvas needs no world camera: the hit test takes the main camera at each step.
}

void Aim::FixedUpdate() { UpdateAimInfo(); }

void Aim::LateUpdate() {
    eng::RectTransform* rect = trailRect.get();
    if (rect == nullptr) return;
    const eng::Camera* cam = eng::Camera::main();
    const eng::Canvas* canvas = rect->canvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const eng::Vec2 offset = cam != nullptr ? TrailOffset(*cam) : eng::Vec2(0.0f);
    rect->SetAnchoredPosition(offset / scale);
}

void Aim::UpdateAimInfo() {
    AimInfo& info = aimInfo.get();
    info.damagePos = eng::Vec3(0.0f);
    info.damageRotation = eng::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    info.target = nullptr;
    info.collider = nullptr;

    const eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr || !aimT) return;
    const eng::Ray ray = cam->ScreenPointToRay(CrosshairScreenPoint(*cam));
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray, hit, kRayLength, kRayMask)) {
        info.damagePos = ray.GetPoint(kRayLength);  // impact effects and onAttack still get a position
        return;
    }
    info.damagePos = hit.point;
    info.damageRotation = eng::Rotation::LookRotation(hit.normal);
    if (hit.collider == nullptr || !IsBodyPart(*hit.collider)) return;  // an obstacle blocks the shot
    info.target = hit.collider->GetComponentInParent<IDamagable>(true);
    info.collider = hit.collider;
}

eng::Vec2 Aim::CrosshairScreenPoint(const eng::Camera& cam) const {
    eng::Transform* t = aimT.get();
    if (t == nullptr) return eng::Vec2(0.0f);
    if (const auto* rect = t->GetComponent<eng::RectTransform>(); rect != nullptr && rect->canvas() != nullptr) {
        rect->Refresh();  // UI world positions are screen pixels once the layout is current
        return eng::Vec2(t->position());
    }
    return eng::Vec2(cam.WorldToScreenPoint(t->position()));
}

eng::Vec2 Aim::TrailOffset(const eng::Camera& cam) const {
    const eng::Vec3 eye = cam.transform().position();
    if (glm::distance(transform().position(), eye) > kOnCameraDistance) return eng::Vec2(0.0f);
    const eng::Vec3 screen = cam.WorldToScreenPoint(eye + transform().forward() * kTrailDistance);
    if (screen.z <= 0) return eng::Vec2(0.0f);  // turned away by more than the view: no sensible place
    const eng::Vec4 r = cam.pixelRect();
    const eng::Vec2 half(r.z * 0.5f, r.w * 0.5f);
    const eng::Vec2 offset = eng::Vec2(screen) - (eng::Vec2(r.x, r.y) + half);
    return glm::clamp(offset, -half, half);  // the crosshair never leaves the screen
}

void Aim::ShowIndicator(bool show) {
    if (eng::Image* indicator = aimIndicator.get()) indicator->SetEnabled(show);
}

}  // namespace vorn
