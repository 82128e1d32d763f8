#pragma once
// A weapon model in a character's hand: its sounds, its muzzle flash and, for a sniper rifle, the one bullet
// that flies in headshot bullet time. Ordinary shots are ray hits and show no bullet.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "game/combat/weapons/WeaponType.h"
#include "game/core/AimInfo.h"

#include <functional>
#include <string>

namespace eng {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace vorn {

class Bullet;

class Weapon : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::ParticleSystem> muzzleFX;
    eng::Ref<eng::Transform> bulletSpawn;
    std::string bulletPrefab;  // prefab name
    WeaponType weaponType = WeaponType::Sniper;
    eng::Ref<eng::AudioSource> fireAudioSource;
    eng::Ref<eng::AudioSource> effectAudioSource;
    eng::Ref<eng::AudioSource> reloadAudioSource;

    eng::ParticleSystem* MuzzleFX() const;
    WeaponType Weapon_Type() const { return weaponType; }
    vorn::Bullet* Bullet() const;

    void FireSound(float pitch);
    void ReloadSound();
    void AimSound();

    // Flies the bullet from the muzzle to aimInfo.damagePos over `duration` seconds of game time while the
    // time scale follows the curve by travel ratio; restores the time scale, explodes, hides, runs onOver.
    // Run it on the caller's component (the player soldier).
    eng::Routine HeadshotBulletTime(AimInfo aimInfo, eng::AnimationCurve slowMotionByBulletDistance, float duration,
                                    std::function<void()> onOver = {});

protected:
    void Awake() override;

private:
    // The bullet to fly now: the one made in Awake, or a new one at the scene root when it is gone.
    vorn::Bullet* ReadyBullet();
    vorn::Bullet* SpawnBullet(bool asChild);
    // Holds Refs only: it runs on the caller's component, which may outlive this weapon.
    static eng::Routine FlyBullet(eng::Ref<Weapon> self, AimInfo aimInfo, eng::AnimationCurve slowMotion,
                                  float duration, std::function<void()> onOver);

    eng::Ref<vorn::Bullet> bullet_;
    eng::Ref<eng::Transform> mT;
};

}  // namespace vorn
