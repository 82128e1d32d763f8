/*
 * Plays a weapon's sounds and flies one visible bullet to a headshot point in slow motion. A
 * sniper weapon spawns its bullet in Awake and hides it. HeadshotBulletTime hands over to the
 * static FlyBullet, which launches that bullet and tweens it along a straight line, while the
 * tween's steps set the global time scale from the curve. The old time scale returns before the
 * explosion plays; then the bullet is hidden and the callback runs.
 */
#include "game/combat/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/combat/weapons/Bullet.h"

#include <utility>

namespace vorn {
namespace {

// Puts the time scale back and ends the flight tween on every way out of the bullet-time routine, including
// the routine being stopped midway, so a slow motion can never outlive its bullet.
class SlowMotionGuard {
public:
    SlowMotionGuard() = default;
    // A copy would restore the time scale a second time from its own destructor.
    SlowMotionGuard(const SlowMotionGuard&) = delete;
    SlowMotionGuard& operator=(const SlowMotionGuard&) = delete;
    ~SlowMotionGuard() { Restore(); }

    // Has to run before the first tween step, or the slowed scale would be taken for the normal
    // one.
    void Remember() {
        timeScale_ = eng::Time::timeScale();
        armed_ = true;
    }
    void Watch(eng::TweenHandle flight) { flight_ = flight; }
    // A finished flight calls this twice, by hand and from the destructor; armed_ stops the second
    // call from overwriting a scale set in between. The tween dies first so that no later step
    // slows time again.
    void Restore() {
        flight_.Kill();
        if (armed_) eng::Time::SetTimeScale(timeScale_);
        armed_ = false;
    }

private:
    eng::TweenHandle flight_;
    float timeScale_ = 1;
    bool armed_ = false;
};

// An unauthored curve means "no slow motion" rather than a frozen game.
float TimeScaleAt(const eng::AnimationCurve& curve, float travelRatio) {
    return curve.keys().empty() ? 1.0f : curve.Evaluate(travelRatio);
}

// Leaves the rifle at the muzzle's pose, nose toward the hit point, and fires.
void Launch(Bullet& bullet, eng::Transform& muzzle, const eng::Vec3& target) {
    eng::Transform& t = bullet.transform();
    t.SetParent(nullptr, true);
    t.SetPositionAndRotation(muzzle.position(), muzzle.rotation());
    const eng::Vec3 direction = eng::Vector::Normalized(target - muzzle.position());
    // A target exactly at the muzzle gives no direction, so the muzzle's rotation set above stays.
    if (eng::Vector::SqrMagnitude(direction) > 0) t.SetRotation(eng::Rotation::LookRotation(direction));
    // Fire comes after the pose is set: it takes the case's start position and eject direction
    // from the bullet's transform.
    bullet.Fire(&muzzle);
}

eng::TweenHandle StartFlight(Bullet& bullet, const eng::Vec3& target, eng::AnimationCurve slowMotion, float duration) {
    const eng::Ref<Bullet> ref(&bullet);
    const eng::Vec3 from = bullet.transform().position();
    // Holds a Ref because the bullet may be destroyed in mid-flight; the time scale still follows
    // the curve then.
    auto step = [ref, from, target, curve = std::move(slowMotion)](float r) {
        if (Bullet* b = ref.get()) {
            b->transform().SetPosition(eng::Vector::LerpUnclamped(from, target, r));
            b->TravelRatio = r;
        }
        eng::Time::SetTimeScale(TimeScaleAt(curve, r));
    };
    // Scaled time: the slow motion slows the bullet that drives it.
    return eng::Tweens::Value(0.0f, 1.0f, duration, std::move(step))
        .SetEase(eng::Ease::Linear)
        .SetTarget(bullet.gameObject());
}

}  // namespace

void Weapon::Awake() {
    mT = &transform();
    // Other types spawn nothing here, though ReadyBullet would still make a bullet on demand.
    if (weaponType != WeaponType::Sniper) return;
    bullet_ = SpawnBullet(true);
    if (bullet_) bullet_->Show(false);
}

eng::ParticleSystem* Weapon::MuzzleFX() const { return muzzleFX.get(); }

vorn::Bullet* Weapon::Bullet() const { return bullet_.get(); }

void Weapon::FireSound(float pitch) {
    eng::AudioSource* source = fireAudioSource.get();
    if (source == nullptr) return;
    source->SetPitch(pitch);
    source->Play();
}

void Weapon::ReloadSound() {
    if (eng::AudioSource* source = reloadAudioSource.get()) source->Play();
}

void Weapon::AimSound() {
    if (eng::AudioSource* source = effectAudioSource.get()) source->Play();
}

vorn::Bullet* Weapon::SpawnBullet(bool asChild) {
    eng::Transform* spawn = bulletSpawn.get();
    if (spawn == nullptr) {
        eng::Log::Error("Weapon {} has no bullet spawn point", name());
        return nullptr;
    }
    eng::GameObject* go =
        eng::Instantiate(bulletPrefab, spawn->position(), spawn->rotation(), asChild ? spawn : nullptr);
    if (go == nullptr) return nullptr;
    auto* bullet = go->GetComponent<vorn::Bullet>();
    if (bullet == nullptr) eng::Log::Error("Bullet prefab '{}' has no Bullet", bulletPrefab);
    return bullet;
}

vorn::Bullet* Weapon::ReadyBullet() {
    // A bullet from an earlier flight is reused, even though Launch detached it from the rifle.
    if (!bullet_) bullet_ = SpawnBullet(false);
    return bullet_.get();
}

eng::Routine Weapon::HeadshotBulletTime(AimInfo aimInfo, eng::AnimationCurve slowMotionByBulletDistance, float duration,
                                        std::function<void()> onOver) {
    return FlyBullet(eng::Ref<Weapon>(this), std::move(aimInfo), std::move(slowMotionByBulletDistance), duration,
                     std::move(onOver));
}

eng::Routine Weapon::FlyBullet(eng::Ref<Weapon> self, AimInfo aimInfo, eng::AnimationCurve slowMotion, float duration,
                               std::function<void()> onOver) {
    // Lives in the coroutine frame, so destroying a suspended routine also runs its destructor.
    SlowMotionGuard guard;
    eng::Ref<vorn::Bullet> bullet = self ? self->ReadyBullet() : nullptr;
    const eng::Ref<eng::Transform> muzzle = self ? self->bulletSpawn : nullptr;
    if (bullet && muzzle) {
        Launch(*bullet, *muzzle, aimInfo.damagePos);
        guard.Remember();
        const eng::TweenHandle flight = StartFlight(*bullet, aimInfo.damagePos, std::move(slowMotion), duration);
        guard.Watch(flight);
        co_await eng::While([flight] { return flight.IsActive(); });
        // Done by hand here, since waiting for the destructor would play the explosion in slow
        // motion.
        guard.Restore();
        // The bullet can vanish during either wait, so it is tested again after both.
        if (bullet) co_await bullet->Explode();
        if (bullet) bullet->Show(false);
    }
    // Even a flight that could not happen ends, so the caller never waits forever.
    if (onOver) onOver();
}

}  // namespace vorn
