/*
 * Makes a guard aim at an agent and shoot the player. The target and timer events start
 * ShootRoutine, which waits out a reaction time, aims with the laser, plays the fire animation and
 * calls Shoot; the agent-aim event goes no further than StartAiming. AimRoutine runs beside it,
 * turning the guard and redrawing the laser each frame until either side is dead or the target is
 * gone. Shoot casts no ray: it picks one of the player's damage colliders, applies the damage
 * directly and then announces the attack.
 */
#include "game/characters/VornSoldier.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/weapons/SkinObj.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/AnimParameters.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"

namespace vorn {
namespace {

constexpr float kMinReaction = 1, kMaxReaction = 2;      // seconds before raising the rifle
constexpr float kMinAimTime = 1.5f, kMaxAimTime = 2.5f;  // seconds on target before firing
constexpr float kFireFade = 0.2f;
constexpr float kFireDelay = 0.1f;
constexpr float kMinShotPitch = 0.6f, kMaxShotPitch = 1;

}  // namespace

void VornSoldier::Awake() {
    // The look is settled before the base class sets itself up, so Agent::Awake runs with the
    // unwanted skin already switched off.
    ChooseLook();
    Agent::Awake();
}

void VornSoldier::ChooseLook() {
    eng::GameObject* keep = GameSettings::UseIOSVariants() ? iosSkin.get() : androidSkin.get();
    eng::GameObject* drop = GameSettings::UseIOSVariants() ? androidSkin.get() : iosSkin.get();
    // With no skin for this platform the other one is left alone, so the guard does not end up
    // without a body.
    if (keep == nullptr) return;
    keep->SetActive(true);
    if (drop != nullptr && drop != keep) {
        drop->SetActive(false);
        eng::Destroy(drop);
    }
}

void VornSoldier::Start() {
    SkinObj* skin = GetComponentInChildren<SkinObj>();
    if (skin != nullptr && !weaponPrefab.empty()) weapon = skin->AttachWeapon(weaponPrefab);
    // The muzzle is only known once the weapon is attached, so this fallback has to come after
    // AttachWeapon.
    if (Weapon* w = weapon.get(); w != nullptr && !laserPos) laserPos = w->bulletSpawn;
    events_.Add(EventManager::onPlayerBecomeTarget.Subscribe(this, &VornSoldier::OnPlayerBecomeTarget));
    events_.Add(EventManager::onTimerEnd.Subscribe(this, &VornSoldier::OnTimerEnd));
    events_.Add(EventManager::onAgentAim.Subscribe(this, &VornSoldier::OnAgentAim));
}

void VornSoldier::RemoveEvents() { events_.Clear(); }

// A guard removed mid-scene must not be called again.
void VornSoldier::OnDestroy() { RemoveEvents(); }

void VornSoldier::OnPlayerBecomeTarget() { StartRoutine(ShootRoutine()); }

void VornSoldier::OnTimerEnd(Team team) {
    if (team == Team::Player) StartRoutine(ShootRoutine());
}

void VornSoldier::OnAgentAim(Agent* agent) { StartAiming(agent, false); }

void VornSoldier::Aim(Agent* agent) { StartAiming(agent, true); }

// Replaces the running aim, so only one AimRoutine turns the guard at a time. Passing false for
// the laser also hides one left showing by an earlier aim.
void VornSoldier::StartAiming(Agent* agent, bool withLaser) {
    StopRoutine(aimRoutine_);
    if (eng::GameObject* fx = warningFX.get()) fx->SetActive(true);
    if (eng::Animator* a = animator()) a->SetBool(AnimParameters::isAiming, true);
    if (eng::LineRenderer* l = laser.get()) l->gameObject().SetActive(withLaser);
    // Set before the routine starts, so that an EndAiming from the routine has the last word and
    // isAiming() turns false.
    aimTarget_ = agent;
    aimRoutine_ = StartRoutine(AimRoutine(eng::Ref<Agent>(agent)));
}

void VornSoldier::EndAiming() {
    if (eng::LineRenderer* l = laser.get()) l->gameObject().SetActive(false);
    if (eng::Animator* a = animator()) a->SetBool(AnimParameters::isAiming, false);
    aimTarget_ = nullptr;
}

// Holds the target as a Ref because it lives across frames: a target destroyed in between reads as
// null here and ends the aim.
eng::Routine VornSoldier::AimRoutine(eng::Ref<Agent> agent) {
    while (true) {
        Agent* target = agent.get();
        if (target == nullptr || target->isDeath() || isDeath()) {
            EndAiming();
            co_return;
        }
        if (eng::LineRenderer* l = laser.get()) {
            const eng::Vec3 from = laserPos ? laserPos->position() : GetAimPos();
            l->SetPositions({from, target->GetAimPos()});
        }
        FaceToward(target->transform().position(), eng::Time::deltaTime());
        co_await eng::NextFrame();
    }
}

// Turns about the vertical only: eased in, then at least a few degrees a second so it always arrives.
void VornSoldier::FaceToward(const eng::Vec3& point, float deltaTime) {
    const eng::Vec3 self = transform().position();
    const eng::Vec3 flat(point.x - self.x, 0, point.z - self.z);
    // Standing exactly above or below the point gives no horizontal direction to look along, so
    // the rotation is kept.
    if (flat.x == 0 && flat.z == 0) return;
    const eng::Quat wanted = eng::Rotation::LookRotation(flat);
    // At 60 frames a second the factor is 10/60, so a guard 60 degrees off turns about 10 degrees
    // in the first frame and less in each one after. The second step adds up to 0.17 degrees,
    // which closes the small angle the easing would leave.
    eng::Quat rotation = eng::Rotation::Slerp(transform().rotation(), wanted, kTurnRate * deltaTime);
    rotation = eng::Rotation::RotateTowards(rotation, wanted, kTurnRate * deltaTime);
    transform().SetRotation(rotation);
}

// From trigger to shot takes between 1 + 1.5 + 0.1 = 2.6 and 2 + 2.5 + 0.1 = 4.6 seconds. Its
// handle is not kept, so a new aim does not cancel a pending shot; death does.
eng::Routine VornSoldier::ShootRoutine() {
    co_await eng::Seconds(eng::Random::Float(kMinReaction, kMaxReaction));
    Aim(Agent::Player.get().get());
    co_await eng::Seconds(eng::Random::Float(kMinAimTime, kMaxAimTime));
    if (eng::Animator* a = animator()) a->CrossFade(AnimParameters::Fire, kFireFade);
    co_await eng::Seconds(kFireDelay);
    Shoot();
}

void VornSoldier::Shoot() {
    if (Weapon* w = weapon.get()) w->FireSound(eng::Random::Float(kMinShotPitch, kMaxShotPitch));
    Agent* player = Agent::Player.get().get();
    eng::Collider* collider = player != nullptr ? player->GetRandomDamageCollider() : nullptr;
    // Without a player or a collider to hit, the shot is heard but does no damage and raises no
    // attack event.
    if (collider == nullptr) return;
    const eng::Vec3 hit = collider->transform().position();
    AttackDef attack;
    // One unit in front of the bone, toward the guard: where the bullet's blood shows.
    attack.aimInfo.damagePos = hit - transform().forward();
    // Points along the shot, from the guard to the bone.
    attack.aimInfo.damageRotation = eng::Rotation::LookRotation(hit - transform().position());
    attack.aimInfo.target = eng::Ref<IDamagable>(player);
    attack.aimInfo.collider = collider;
    attack.aimInfo.isPlayer = true;
    player->GetDamage(attack);
    EventManager::Fire_onAttack(attack);
}

// Unsubscribing comes first so that the event fired at the end, which sets the other guards on the
// player, does not start a shot from this dead one. EndAiming is called directly because
// AimRoutine has just been stopped and can no longer do it.
void VornSoldier::OnDeath() {
    RemoveEvents();
    StopAllRoutines();
    EndAiming();
    EventManager::Fire_onPlayerBecomeTarget();
}

}  // namespace vorn
