#include "game/combat/weapons/FPSWeaponParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/EventManager.h"

namespace vorn {
namespace {

// Lowered: muzzle tipped up and swung aside, out of the way of the view.
constexpr float kHidePitch = -50.0f;
constexpr float kHideYaw = -20.0f;
// Raised: a hair below the line of sight.
constexpr float kAimPitch = 2.0f;
constexpr float kRaiseLerp = 5.0f;
constexpr float kRaiseDegreesPerSecond = 20.0f;

// -1, 0 or 1: a draw of exactly 0 keeps that axis still.
float Sign(float v) { return static_cast<float>((v > 0) - (v < 0)); }

float RandomSideKick() { return eng::Random::Float(0.02f, 0.04f) * Sign(eng::Random::Float(-1.0f, 1.0f)); }

// The fraction step, then a fixed step, so the approach both eases and arrives.
eng::Vec3 Approach(const eng::Vec3& from, const eng::Vec3& to, float dt) {
    return eng::Vector::MoveTowards(eng::Vector::Lerp(from, to, eng::Mathf::Clamp01(dt)), to, dt);
}

}  // namespace

void FPSWeaponParent::Awake() {
    mT = &transform();
    defaultEuler = mT->localEulerAngles();
    baseLocalPos = mT->localPosition();
    hideRot = eng::Rotation::Euler(kHidePitch, defaultEuler.y + kHideYaw, defaultEuler.z);
    aimRot = eng::Rotation::Euler(kAimPitch, defaultEuler.y, defaultEuler.z);
    mT->SetLocalRotation(hideRot);
    weapon = GetComponentInChildren<Weapon>(true);
    Keep(EventManager::onAim.Subscribe(this, &FPSWeaponParent::OnAim));
    Keep(EventManager::onAttack.Subscribe(this, &FPSWeaponParent::OnAttack));
    // Not visible before the first aim.
    gameObject().SetActive(false);
}

void FPSWeaponParent::OnDisable() {
    isAiming = false;
    isRepulsing = false;
}

void FPSWeaponParent::OnAim(bool state) {
    aimState_ = state;
    lerpRot = state ? aimRot : hideRot;
    gameObject().SetActive(true);
    if (!isAiming && gameObject().activeInHierarchy()) StartRoutine(RaiseRoutine());
}

void FPSWeaponParent::OnAttack(AttackDef record) {
    // The bullet-time shot has its own show; the first-person gun stays still.
    if (record.isBulletTime) return;
    const float x = RandomSideKick();
    const float y = RandomSideKick();
    repulseVector = {x, y, eng::Random::Float(-0.1f, -0.05f)};
    if (Weapon* w = weapon.get())
        if (eng::ParticleSystem* muzzle = w->MuzzleFX()) muzzle->Play();
    // Shots heard before the first aim only leave the kick for later.
    if (!isRepulsing && gameObject().activeInHierarchy()) StartRoutine(ShakeRoutine());
}

eng::Routine FPSWeaponParent::RaiseRoutine() {
    isAiming = true;
    while (!eng::Rotation::Equal(mT->localRotation(), lerpRot)) {
        const float dt = eng::Time::deltaTime();
        const eng::Quat eased = eng::Rotation::Slerp(mT->localRotation(), lerpRot, dt * kRaiseLerp);
        mT->SetLocalRotation(eng::Rotation::RotateTowards(eased, lerpRot, dt * kRaiseDegreesPerSecond));
        co_await eng::NextFrame();
    }
    isAiming = false;
}

eng::Routine FPSWeaponParent::ShakeRoutine() {
    isRepulsing = true;
    while (!eng::Vector::Equal(repulseVector, eng::Vector::Zero) ||
           !eng::Vector::Equal(repulseVectorLerp, eng::Vector::Zero)) {
        const float dt = eng::Time::deltaTime();
        repulseVector = Approach(repulseVector, eng::Vector::Zero, dt);
        repulseVectorLerp = Approach(repulseVectorLerp, repulseVector, dt);
        mT->SetLocalPosition(baseLocalPos + repulseVectorLerp);
        co_await eng::NextFrame();
    }
    isRepulsing = false;
}

}  // namespace vorn
