#include "game/combat/weapons/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/util/VectorExtensions.h"

#include <algorithm>

namespace vorn {
namespace {

// After this long the case has left the picture: it stops and disappears.
constexpr float kCaseFlightSeconds = 3.0f;

// Effects live on child objects, so switching one off also hides whatever it left in the air.
void SwitchOff(eng::ParticleSystem* fx) {
    if (fx == nullptr) return;
    fx->Stop(true);
    fx->Clear(true);
    fx->gameObject().SetActive(false);
}

void SwitchOn(eng::ParticleSystem* fx) {
    if (fx == nullptr) return;
    fx->gameObject().SetActive(true);
    fx->Play(true);
}

// An effect that was switched off or destroyed plays no more.
bool AnyPlaying(const std::vector<eng::Ref<eng::ParticleSystem>>& effects) {
    return std::any_of(effects.begin(), effects.end(), [](const eng::Ref<eng::ParticleSystem>& fx) {
        const eng::ParticleSystem* ps = fx.get();
        return ps != nullptr && ps->gameObject().activeInHierarchy() && ps->IsAlive(true);
    });
}

void RunAll(const std::vector<std::function<void()>>& callbacks) {
    for (const auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace

void Bullet::Awake() {
    if (eng::GameObject* c = bulletCase.get()) {
        _bulletCaseInitialPosition = c->transform().localPosition();
        _bulletCaseInitialRotation = c->transform().localRotation();
    }
    for (const auto& fx : fireFx) SwitchOff(fx.get());
    for (const auto& fx : explosionFx) SwitchOff(fx.get());
    Show(false);
}

void Bullet::Show(bool show) {
    for (const auto& r : renderers)
        if (eng::MeshRenderer* renderer = r.get()) renderer->SetEnabled(show);
    if (show) {
        RunAll(onShow);
    } else {
        _isFired = false;
        RunAll(onHide);
    }
}

void Bullet::Fire(eng::Transform* firePos) {
    Show(true);
    _firePos = firePos;
    TravelRatio = 0;
    _isFired = true;
    _firedDuration = 0;
    for (const auto& fx : fireFx) SwitchOn(fx.get());

    if (eng::GameObject* c = bulletCase.get()) {
        c->transform().SetLocalPosition(_bulletCaseInitialPosition);
        c->transform().SetLocalRotation(_bulletCaseInitialRotation);
        c->SetActive(true);
        _bulletCaseStartPosition = c->transform().position();
        caseFlying_ = true;
    }
    _bulletCasePosition = eng::Vector::Zero;
    _bulletCaseRotation =
        VectorExtensions::RandomBetween(bulletCaseEjectRotationMinSpeed, bulletCaseEjectRotationMaxSpeed);
    const float ejectAngle = VectorExtensions::GetRandom(bulletCaseEjectAngleRange);
    _bulletCaseEjectDirection = eng::Rotation::AngleAxis(ejectAngle, eng::Vector::Right) * transform().up();
    _bulletCaseEjectSpeed = VectorExtensions::GetRandom(bulletCaseEjectSpeedRange);
}

void Bullet::Update() {
    if (!_isFired && !caseFlying_) return;
    const float dt = eng::Time::deltaTime();
    _firedDuration += dt;
    if (_isFired) PinToMuzzle();
    if (caseFlying_) FlyCase(dt);
}

void Bullet::LateUpdate() {
    if (_isFired) PinToMuzzle();
    if (caseFlying_) PinCase();
}

// The muzzle flash and smoke stay where the shot left the barrel while the bullet flies away.
void Bullet::PinToMuzzle() {
    eng::Transform* muzzle = _firePos.get();
    if (muzzle == nullptr) return;
    const eng::Vec3 at = muzzle->position();
    for (const auto& fx : fireFx)
        if (eng::ParticleSystem* ps = fx.get()) ps->transform().SetPosition(at);
}

void Bullet::PinCase() {
    if (eng::GameObject* c = bulletCase.get())
        c->transform().SetPosition(_bulletCaseStartPosition + _bulletCasePosition);
}

// A straight spinning line, no gravity: it only has to read as "ejected" for a moment.
void Bullet::FlyCase(float dt) {
    eng::GameObject* c = bulletCase.get();
    if (c == nullptr) {
        caseFlying_ = false;
        return;
    }
    if (_firedDuration > kCaseFlightSeconds) {
        c->SetActive(false);
        caseFlying_ = false;
        return;
    }
    _bulletCasePosition += _bulletCaseEjectDirection * dt * _bulletCaseEjectSpeed;
    PinCase();
    c->transform().Rotate(_bulletCaseRotation * dt, eng::Space::Self);
}

eng::Routine Bullet::Explode() { return ExplodeRoutine(eng::Ref<Bullet>(this)); }

// Holds only a Ref: whoever awaits this (the soldier) may outlive the bullet. The wait captures nothing but
// that Ref, which also keeps the predicate trivially copyable inside the coroutine frame.
eng::Routine Bullet::ExplodeRoutine(eng::Ref<Bullet> self) {
    if (!self) co_return;
    for (const auto& fx : self->explosionFx) SwitchOn(fx.get());
    co_await eng::Until([self] { return !self || !AnyPlaying(self->explosionFx); });
}

}  // namespace vorn
