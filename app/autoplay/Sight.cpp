/*
 * Turns what the camera and the scope show into angles, and a wanted turn into pixels of drag. The
 * crosshair's ray and the line to a world point both pass through AnglesOf, so Difference can
 * compare them, and DragFor divides such a turn by the degrees one pixel gives. No state is kept
 * here between calls.
 */
#include "app/autoplay/Sight.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/characters/Player_Soldier.h"
#include "game/combat/scopes/Aim.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/CanvasRatio.h"
#include "game/core/DVR.h"

#include <cmath>

namespace vorn::app {

const eng::Camera* Sight::Camera() { return eng::Camera::main(); }

bool Sight::MachineGun() {
    const Player_Soldier* soldier = Player_Soldier::Instance.get().get();
    const Weapon* weapon = soldier != nullptr ? soldier->weapon() : nullptr;
    return weapon != nullptr && weapon->Weapon_Type() == WeaponType::MachineGun;
}

eng::Vec2 Sight::CrosshairPoint(const eng::Camera& cam, const Aim& scope) { return scope.CrosshairScreenPoint(cam); }

ViewAngles Sight::CrosshairAngles(const eng::Camera& cam, const Aim& scope) {
    return AnglesOf(cam.ScreenPointToRay(CrosshairPoint(cam, scope)).direction);
}

ViewAngles Sight::AnglesTo(const eng::Camera& cam, const eng::Vec3& world) {
    return AnglesOf(world - cam.transform().position());
}

ViewAngles Sight::AnglesOf(const eng::Vec3& d) {
    // The direction need not be normalized, since only ratios count: (1, 1, 0) gives pitch -45 and
    // yaw 90.
    return {-std::atan2(d.y, std::hypot(d.x, d.z)) * eng::Mathf::Rad2Deg, std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg};
}

ViewAngles Sight::Difference(const ViewAngles& from, const ViewAngles& to) {
    // Goes the short way round: yaw 350 to 10 is 20, not -340.
    return {eng::Mathf::DeltaAngle(from.pitch, to.pitch), eng::Mathf::DeltaAngle(from.yaw, to.yaw)};
}

float Sight::Length(const ViewAngles& a) { return std::hypot(a.pitch, a.yaw); }

// The soldier's drag rule: a pixel turns ratio x 0.05 x sensitivity degrees on either axis.
eng::Vec2 Sight::DragDegreesPerPixel() {
    const float perUnit = Player_Soldier::kDragDegreesPerUnit * static_cast<float>(DVR::AIM_SENSIVITY());
    return {CanvasRatio::ratioX * perUnit, CanvasRatio::ratioY * perUnit};
}

eng::Vec2 Sight::DragFor(const ViewAngles& turn) {
    const eng::Vec2 gain = DragDegreesPerPixel();
    if (gain.x <= 0 || gain.y <= 0) return eng::Vec2(0.0f);
    // Pitch is negated because looking up is negative while dragging up is positive. At 0.1
    // degrees a pixel, pitch -2 and yaw 3 need a drag of (30, 20).
    return {turn.yaw / gain.x, -turn.pitch / gain.y};
}

}  // namespace vorn::app
