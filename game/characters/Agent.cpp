/*
 * Turns an animated character into a falling body once, whatever kills it. Awake gathers the
 * colliders and rigidbodies under the hips and sets them to follow the animation; Die, reached
 * from damage, Death or Fall, raises the death flag, calls the OnDeath hook and flips the same
 * parts over to physics. GetKilled makes up an attack on a random collider and sends it down the
 * ordinary damage path. The parts are held as references that are checked before use, since they
 * may be destroyed earlier than the agent.
 */
#include "game/characters/Agent.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/effects/FXManager.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

#include <string>

namespace vorn {
namespace {

// Crowds must not run in step.
constexpr float kMinAnimSpeedFactor = 0.9f, kMaxAnimSpeedFactor = 1.1f;
// Played below 1 the clip is slower and deeper; 0.5 is an octave down.
constexpr float kMinKilledShotPitch = 0.5f, kMaxKilledShotPitch = 1;

}  // namespace

eng::Static<eng::Ref<Agent>> Agent::Player;

void Agent::Awake() {
    if (CompareTag(Tags::Player)) Player = eng::Ref<Agent>(this);
    mT_ = &transform();
    if (!mAnimator) mAnimator = GetComponentInChildren<eng::Animator>(true);
    if (eng::Skeleton* skeleton = GetComponentInChildren<eng::Skeleton>(true)) {
        aimBone_ = skeleton->bone(eng::Bone::Head);
        ragdollRoot_ = skeleton->bone(eng::Bone::Hips);
    }
    if (eng::Animator* a = animator()) {
        a->SetSpeed(a->speed() * eng::Random::Float(kMinAnimSpeedFactor, kMaxAnimSpeedFactor));
    }
    // Needs the hips found above, and must fill the lists before ActivateRagdoll can switch them.
    PrepareRagdoll();
    ActivateRagdoll(false);
}

void Agent::PrepareRagdoll() {
    ragdoll_ = GetComponentInChildren<eng::Ragdoll>(true);
    colliders_.clear();
    bodies_.clear();
    eng::Transform* root = ragdollRoot_.get();
    if (root == nullptr) return;
    for (eng::Collider* c : root->gameObject().GetComponentsInChildren<eng::Collider>(true)) {
        colliders_.emplace_back(c);
        // The head keeps its own tag, so a hit there can be told from one on the rest of the body.
        if (!c->CompareTag(Tags::Head)) c->gameObject().SetTag(std::string(Tags::DamageCollider));
    }
    for (eng::Rigidbody* b : root->gameObject().GetComponentsInChildren<eng::Rigidbody>(true)) bodies_.emplace_back(b);
}

eng::Animator* Agent::animator() const { return mAnimator.get(); }

void Agent::Stop() {
    if (eng::Animator* a = animator()) a->SetSpeed(0);
}

void Agent::ActivateRagdoll(bool state) {
    // The engine's ragdoll also connects its joints in the pose the body died in.
    if (eng::Ragdoll* r = ragdoll_.get()) r->ActivateRagdoll(state);
    for (const eng::Ref<eng::Rigidbody>& ref : bodies_) {
        if (eng::Rigidbody* b = ref.get()) {
            b->SetKinematic(!state);
            b->SetUseGravity(state);
        }
    }
    SetRagdollIsTrigger(!state);
    // With the body limp, an animator left on would keep writing its poses over the physics.
    if (eng::Animator* a = animator()) a->SetEnabled(!state);
}

void Agent::SetRagdollIsTrigger(bool state) {
    for (const eng::Ref<eng::Collider>& ref : colliders_) {
        if (eng::Collider* c = ref.get()) c->SetTrigger(state);
    }
}

eng::Collider* Agent::GetRandomDamageCollider() const {
    if (colliders_.empty()) return nullptr;
    // Random::Int includes both ends: 11 colliders give an index from 0 to 10. A destroyed
    // collider comes back as null.
    return colliders_[static_cast<size_t>(eng::Random::Int(0, static_cast<int>(colliders_.size()) - 1))].get();
}

eng::Vec3 Agent::GetAimPos() const {
    if (eng::Transform* head = aimBone_.get()) return head->position();
    return transform().position();
}

eng::Vec3 Agent::GetHeaderPos() const {
    if (eng::Transform* header = headerT.get()) return header->position();
    return transform().position();
}

void Agent::Die() {
    // Raised before anything else, so damage arriving from a listener inside OnDeath does not kill
    // twice. OnDeath must come before the ragdoll because it may set deathVelocity, and the
    // velocity is given last, once the bodies are no longer kinematic and can take it.
    isDeath_ = true;
    OnDeath();
    ActivateRagdoll(true);
    if (eng::Ragdoll* r = ragdoll_.get()) r->SetVelocity(deathVelocity);
}

void Agent::Push(const AttackDef& attackDef) const {
    eng::Collider* hit = attackDef.aimInfo.collider.get();
    eng::Rigidbody* body = hit != nullptr ? hit->attachedRigidbody() : nullptr;
    if (body == nullptr) return;
    // A body at rest sleeps, and a sleeping body drops forces.
    body->WakeUp();
    body->AddExplosionForce(kShotForce * kShotForceScale, attackDef.aimInfo.damagePos, kShotRadius, kShotUpwards,
                            eng::ForceMode::Force);
}

// The killing shot pushes the body once it has gone limp: a force on the living, kinematic bones would be lost.
void Agent::GetDamage(AttackDef& attackDef) {
    // A body already dead skips this and is only pushed.
    if (!isDeath_) Die();
    Push(attackDef);
}

void Agent::Death() {
    if (!isDeath_) Die();
}

void Agent::Fall() {
    if (!isDeath_) Die();
}

void Agent::GetKilled() {
    eng::Collider* collider = GetRandomDamageCollider();
    AttackDef attackDef;
    if (collider != nullptr) {
        attackDef.aimInfo.damagePos = collider->transform().position();
        attackDef.aimInfo.damageRotation = collider->transform().rotation();
    } else {
        // Without a ragdoll the shot lands on the aim point, and with no collider Push does
        // nothing.
        attackDef.aimInfo.damagePos = GetAimPos();
    }
    attackDef.aimInfo.target = eng::Ref<IDamagable>(this);
    attackDef.aimInfo.collider = collider;
    attackDef.aimInfo.isPlayer = CompareTag(Tags::Player);
    // Runs before onAttack is fired, so its listeners find the agent already dead.
    GetDamage(attackDef);
    ShotEffects();
    EventManager::Fire_onAttack(attackDef);
}

// The crack of the shot nobody saw fired (the impact itself comes from onAttack).
void Agent::ShotEffects() const {
    FXManager* fx = FXManager::Instance;
    if (fx == nullptr) return;
    if (eng::AudioSource* source = sfxSource.get(); source != nullptr && fx->ShootSound()) {
        source->SetClip(fx->ShootSound());
        source->SetPitch(eng::Random::Float(kMinKilledShotPitch, kMaxKilledShotPitch));
        source->Play();
    }
}

}  // namespace vorn
