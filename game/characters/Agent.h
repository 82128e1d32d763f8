#pragma once
// The common body of every humanoid character: it can be shot (IDamagable), dies once into its ragdoll, and
// keeps the alive/dead and target flags the level rules read and the points guards aim at and labels float
// over. While alive the bones follow the animator as kinematic triggers; at death the animator stops and the
// bones fall under gravity.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Static.h"
#include "engine/math/Types.h"
#include "game/core/AttackDef.h"
#include "game/core/IDamagable.h"

#include <string_view>
#include <vector>

namespace eng {
class Animator;
class AudioSource;
class Collider;
class Ragdoll;
class Rigidbody;
class Transform;
}  // namespace eng

namespace vorn {

class Agent : public eng::Component, public IDamagable {
public:
    // What a shot pushes the hit bone with, as the game has always tuned it: newtons for one physics step,
    // falling off over kShotRadius metres from the hit and lifted a little.
    static constexpr float kShotForce = 20000;
    static constexpr float kShotRadius = 3;
    static constexpr float kShotUpwards = 0.1f;
    // Our ragdoll's bones are lighter than the bodies that force was tuned on: in one step it would throw a
    // lone head (5.6 kg) at about 70 m/s. Scaled down to 3000 N, the hit bone, held back by its joints, leaves
    // at 3 to 4 m/s: a knock-down, not a launch.
    static constexpr float kShotForceScale = 0.15f;

    // The agent whose object carries the "Player" tag, set when it is created.
    static eng::Static<eng::Ref<Agent>> Player;

    bool isTarget = false;
    // The floating label may show above this agent.
    bool headerActive = true;
    // Where the floating label sits; the agent's own placement when unset.
    eng::Ref<eng::Transform> headerT;
    // The number shown in messages.
    int ID = 0;
    // The animation controller; the first one among the children when unset.
    eng::Ref<eng::Animator> mAnimator;
    // The agent's own sounds.
    eng::Ref<eng::AudioSource> sfxSource;

    bool isDeath() const { return isDeath_; }
    eng::Transform* mT() const { return mT_.get(); }

    virtual void Stop();
    virtual void OnDeath() {}
    virtual void BecomeTarget() {}
    virtual void RunAway() {}

    void GetDamage(AttackDef& attackDef) override;
    bool IsFlesh() override { return true; }
    // Killed without a shot: the deadly ground, a breaking glass panel.
    void Death();
    void Fall();
    // Killed as if shot at a random bone, with the shot's effects.
    void GetKilled();

    void ActivateRagdoll(bool state);
    void SetRagdollIsTrigger(bool state);
    // One of the ragdoll colliders, uniformly at random; null without a ragdoll.
    eng::Collider* GetRandomDamageCollider() const;

    int GetID() const { return ID; }
    eng::Vec3 GetAimPos() const;
    eng::Vec3 GetHeaderPos() const;

    // The ragdoll as it was collected at creation (entries may read null once destroyed).
    const std::vector<eng::Ref<eng::Collider>>& ragdollColliders() const { return colliders_; }
    const std::vector<eng::Ref<eng::Rigidbody>>& ragdollBodies() const { return bodies_; }
    eng::Animator* animator() const;

protected:
    // The creation step; subclasses that override it call it from theirs.
    void Awake() override;

    // The body keeps this velocity when it goes limp (a runner falls forward); set from OnDeath.
    eng::Vec3 deathVelocity{0.0f};

private:
    void Die();
    void PrepareRagdoll();
    void Push(const AttackDef& attackDef) const;
    void ShotEffects() const;

    bool isDeath_ = false;
    eng::Ref<eng::Transform> mT_;
    eng::Ref<eng::Transform> aimBone_;
    eng::Ref<eng::Ragdoll> ragdoll_;
    eng::Ref<eng::Transform> ragdollRoot_;
    std::vector<eng::Ref<eng::Collider>> colliders_;
    std::vector<eng::Ref<eng::Rigidbody>> bodies_;
};

}  // namespace vorn
