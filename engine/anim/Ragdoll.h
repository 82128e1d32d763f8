#pragma once
// The physical body of a humanoid: on every bone of a skeleton a capsule
// collider fitted to the bone, and on the big bones (hips, chest, head, upper
// and lower arms and legs) a rigid body with a joint to the nearest bodied
// bone above. Spine, neck, hands and feet have no body of their own: their
// colliders move with the body above them (spine with the hips, neck with the
// chest, hands with the forearms, feet with the shins), held in the pose
// they had against it when the physics world built its shape (while alive the
// first one, once limp the one they died in). Alive, the bodies are kinematic
// sensor triggers that follow the animated bones (rays hit them, finish lines
// see them, corpses ignore them); activated, the animator stops and they
// become a jointed ragdoll under gravity that starts from the pose it was in.
//
// The bones' objects carry the colliders, so their tag and layer are the
// bones' own: game code tags them ("Head", "DamageCollider") and nothing here
// touches a tag again; the layer is set once, when the ragdoll is built.
#include "engine/anim/Bone.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"

#include <array>

namespace eng {

class Animator;
class CapsuleCollider;
class Joint;
class Skeleton;

struct RagdollSettings {
    float totalMass = 70;  // kilograms, split over the bones like a human's
    int layer = 11;        // "Ragdoll": what the crosshair's ray looks for
    // Enough to let a body come to rest within a few seconds without
    // looking like it falls through syrup.
    float drag = 0.05f;
    float angularDrag = 0.9f;
};

class Ragdoll final : public Component {
public:
    // Builds the bodies on `skeleton`'s bones, alive, and adds the ragdoll to
    // the skeleton's object. The animator is the one posing that skeleton
    // (found on the object or above it) unless set with SetAnimator.
    static Ragdoll* Create(Skeleton& skeleton, const RagdollSettings& settings = {});

    // Valid within the current call; null once the bone is gone.
    CapsuleCollider* collider(Bone bone) const;
    // The body that moves the bone: its own, or for a bone without one the
    // body carrying its collider (a hand's is its forearm's).
    Rigidbody* body(Bone bone) const;
    // A hinge at knees and elbows, a character joint elsewhere; null for the
    // hips and for the bones without a body of their own.
    Joint* joint(Bone bone) const;
    CapsuleCollider* headCollider() const { return collider(Bone::Head); }
    Skeleton* skeleton() const;
    Animator* animator() const;
    void SetAnimator(Animator* animator);
    const RagdollSettings& settings() const { return settings_; }

    bool isRagdoll() const { return ragdoll_; }
    // true: the animator stops and the bones fall as a jointed ragdoll from
    // their current pose, at rest. false: kinematic triggers again, the bones
    // back in the rest layout for the animator, which runs again.
    void ActivateRagdoll(bool state = true);
    // Trigger flag of every bone collider, whatever the state (bodies hanging
    // on a rope pass through each other's bones).
    void SetTrigger(bool trigger);
    // Every dynamic body at once, e.g. the running speed a body dies with.
    void SetVelocity(const Vec3& velocity);
    // The same push on every body, each with its own fall-off (a blast).
    void AddExplosionForceToAll(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                                ForceMode mode = ForceMode::Force);
    // True once every body sleeps (a ragdoll at rest); false while alive.
    bool isAsleep() const;
    float totalMass() const;

protected:
    void FixedUpdate() override;

private:
    struct Part {
        Ref<CapsuleCollider> collider;
        Ref<Rigidbody> body;  // the bone's own; null for a bone carried by another
        Ref<Joint> joint;
    };

    void Build();
    void ConnectJointsInLimitPose();
    void RestartSettling();
    bool MovedSinceLastLook();
    void Sleep();

    Ref<Skeleton> skeleton_;
    Ref<Animator> animator_;
    RagdollSettings settings_;
    std::array<Part, kBoneCount> parts_;
    bool ragdoll_ = false;
    // Settling: every look (a few steps apart) compares the bones with the
    // last look; a body that has stayed put puts itself to sleep.
    std::array<Vec3, kBoneCount> lastPositions_{};
    std::array<Quat, kBoneCount> lastRotations_{};
    int stepsToLook_ = 0;
    int stillLooks_ = 0;
};

}  // namespace eng
