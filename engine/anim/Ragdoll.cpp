#include "engine/anim/Ragdoll.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"

#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// How each bone hangs on its parent. The joint's limits are measured from the
// "centre" pose (rotations about the bone's own x, y and z, in degrees, for
// the left side; the right side mirrors them), which sits in the middle of
// the joint's range: knees and elbows half bent, so that their symmetric
// limits still let them fold one way only. Knees and elbows are hinges about
// x (a narrow cone there trembles at its limit); the rest swing within a cone.
//
// Only the big bones get a body of their own. Spine, neck, hands and feet
// keep their collider, which joins the body of the nearest bodied bone above
// (the physics world attaches a collider to its ancestor's body): each body
// and joint costs solver time in every settling ragdoll, and these bones turn
// little against their parent. A bodied bone's joint spans the bones merged
// between it and its bodied parent (chest over spine, head over neck).
struct BoneHang {
    float massShare;  // of the total mass; a merged bone's share goes to its carrier
    bool bodied;
    Vec3 centre;     // degrees
    Vec3 swingAxis;  // in the bone's space; swing1 turns about it, swing2 about the third axis
    float swing1, swing2, twist;
    bool hinge = false;  // turns about swingAxis only, swing1 either way
};

constexpr Vec3 kX(1, 0, 0);

// A body lying on the ground can keep trembling a little at a joint limit and
// never fall below the physics world's sleeping speeds. Looked at every
// kLookSteps steps, a body whose bones all stayed within kStillDistance and
// three degrees for kStillLooks looks in a row is at rest and is put to sleep.
constexpr int kLookSteps = 15;
constexpr int kStillLooks = 2;
constexpr float kStillDistance = 0.015f;
const float kStillCos = std::cos(3.0f * kDegrees / 2.0f);  // |dot| of two rotations 3 degrees apart

// Shares of the total mass, roughly a human's: trunk half the body, each leg
// about a fifth, hands and feet light. They add up to 1.
const std::array<BoneHang, kBoneCount> kHangs = {{
    {0.14f, true, {0, 0, 0}, kX, 0, 0, 0},           // Hips (the root: no joint)
    {0.10f, false, {0, 0, 0}, kX, 0, 0, 0},          // Spine: on the hips' body
    {0.17f, true, {0, 0, 0}, kX, 35, 28, 22},        // Chest: bends at spine and chest
    {0.03f, false, {0, 0, 0}, kX, 0, 0, 0},          // Neck: on the chest's body
    {0.08f, true, {0, 0, 0}, kX, 40, 32, 40},        // Head: turns at neck and head
    {0.03f, true, {0, 0, -35}, kX, 70, 40, 40},      // UpperArmL: a little out from the side
    {0.02f, true, {-50, 0, 0}, kX, 50, 0, 0, true},  // LowerArmL: elbow folds forward only
    {0.01f, false, {0, 0, 0}, kX, 0, 0, 0},          // HandL: on the forearm's body
    {0.03f, true, {0, 0, -35}, kX, 70, 40, 40},      // UpperArmR
    {0.02f, true, {-50, 0, 0}, kX, 50, 0, 0, true},  // LowerArmR
    {0.01f, false, {0, 0, 0}, kX, 0, 0, 0},          // HandR
    {0.11f, true, {-20, 0, 0}, kX, 55, 25, 20},      // UpperLegL: more forward than back
    {0.05f, true, {55, 0, 0}, kX, 57, 0, 0, true},   // LowerLegL: knee folds backward only
    {0.02f, false, {0, 0, 0}, kX, 0, 0, 0},          // FootL: on the shin's body
    {0.11f, true, {-20, 0, 0}, kX, 55, 25, 20},      // UpperLegR
    {0.05f, true, {55, 0, 0}, kX, 57, 0, 0, true},   // LowerLegR
    {0.02f, false, {0, 0, 0}, kX, 0, 0, 0},          // FootR
}};

bool Bodied(int index) { return kHangs[static_cast<size_t>(index)].bodied; }

// The bone whose body carries bone `index`: itself or its nearest bodied ancestor.
int Carrier(int index) {
    while (index >= 0 && !Bodied(index)) index = Bones::Info(Bones::At(index)).parent;
    return index;
}

// Left bones come first in the bone order.
bool IsRightSide(Bone bone) { return Bones::Mirror(bone) < bone; }

Quat CentreRotation(Bone bone) {
    Vec3 e = kHangs[static_cast<size_t>(bone)].centre * kDegrees;
    if (IsRightSide(bone)) e = Vec3(e.x, -e.y, -e.z);  // mirrored across the body's middle
    return glm::angleAxis(e.y, Vec3(0, 1, 0)) * glm::angleAxis(e.x, Vec3(1, 0, 0)) * glm::angleAxis(e.z, Vec3(0, 0, 1));
}

int CapsuleDirection(const Vec3& axis) {
    const Vec3 a = glm::abs(axis);
    if (a.x >= a.y && a.x >= a.z) return 0;
    return a.y >= a.z ? 1 : 2;
}

// Disabled: joints wait until the ragdoll first activates, as they hold
// nothing between kinematic bodies and living crowds are large.
Joint* AddJoint(GameObject& go, const BoneInfo& info, const BoneHang& hang) {
    if (hang.hinge) {
        auto* hinge = go.AddComponent<HingeJoint>();
        hinge->SetEnabled(false);
        hinge->SetAxis(hang.swingAxis);
        hinge->SetUseLimits(true);
        hinge->SetLimits(-hang.swing1, hang.swing1);
        return hinge;
    }
    auto* joint = go.AddComponent<CharacterJoint>();
    joint->SetEnabled(false);
    joint->SetAxis(info.axis);
    joint->SetSwingAxis(hang.swingAxis);
    joint->SetSwingLimits(hang.swing1, hang.swing2);
    joint->SetTwistLimits(-hang.twist, hang.twist);
    return joint;
}

}  // namespace

Ragdoll* Ragdoll::Create(Skeleton& skeleton, const RagdollSettings& settings) {
    auto* ragdoll = skeleton.gameObject().AddComponent<Ragdoll>();
    ragdoll->skeleton_ = &skeleton;
    ragdoll->settings_ = settings;
    ragdoll->Build();
    return ragdoll;
}

void Ragdoll::Build() {
    Skeleton& skeleton = *skeleton_;
    std::array<float, kBoneCount> shares{};
    for (int i = 0; i < kBoneCount; ++i) {
        const int carrier = Carrier(i);
        if (carrier >= 0) shares[static_cast<size_t>(carrier)] += kHangs[static_cast<size_t>(i)].massShare;
    }
    // Parents first, so a joint finds its parent's body.
    for (int i = 0; i < kBoneCount; ++i) {
        const Bone bone = Bones::At(i);
        const BoneInfo& info = Bones::Info(bone);
        const BoneHang& hang = kHangs[static_cast<size_t>(i)];
        Transform* t = skeleton.bone(bone);
        if (t == nullptr) continue;
        GameObject& go = t->gameObject();
        go.SetLayer(settings_.layer);

        auto* capsule = go.AddComponent<CapsuleCollider>();
        capsule->SetDirection(CapsuleDirection(info.axis));
        capsule->SetCenter(info.centre);
        capsule->SetRadius(info.radius);
        capsule->SetHeight(info.length);
        capsule->SetTrigger(true);
        capsule->SetContactFilter(ContactFilter::KinematicSensor);
        Part& part = parts_[static_cast<size_t>(i)];
        part.collider = capsule;
        if (!hang.bodied) continue;

        auto* body = go.AddComponent<Rigidbody>();
        body->SetMass(settings_.totalMass * shares[static_cast<size_t>(i)]);
        body->SetKinematic(true);
        body->SetUseGravity(false);
        body->SetDrag(settings_.drag);
        body->SetAngularDrag(settings_.angularDrag);
        part.body = body;

        const int parent = Carrier(info.parent);
        if (parent < 0) continue;
        Rigidbody* parentBody = parts_[static_cast<size_t>(parent)].body.get();
        if (parentBody == nullptr) continue;
        Joint* joint = AddJoint(go, info, hang);
        joint->SetConnectedBody(parentBody);
        part.joint = joint;
    }
}

CapsuleCollider* Ragdoll::collider(Bone bone) const { return parts_[static_cast<size_t>(bone)].collider.get(); }
Rigidbody* Ragdoll::body(Bone bone) const {
    const int carrier = Carrier(Bones::Index(bone));
    return carrier >= 0 ? parts_[static_cast<size_t>(carrier)].body.get() : nullptr;
}
Joint* Ragdoll::joint(Bone bone) const { return parts_[static_cast<size_t>(bone)].joint.get(); }
Skeleton* Ragdoll::skeleton() const { return skeleton_.get(); }
void Ragdoll::SetAnimator(Animator* animator) { animator_ = animator; }

Animator* Ragdoll::animator() const {
    if (Animator* set = animator_.get()) return set;
    Skeleton* own = skeleton_.get();
    for (GameObject* go = &gameObject(); go != nullptr; go = go->ParentObject()) {
        Animator* found = go->GetComponent<Animator>();
        if (found != nullptr && (found->skeleton() == nullptr || found->skeleton() == own)) return found;
    }
    return nullptr;
}

void Ragdoll::ActivateRagdoll(bool state) {
    const bool switchingOn = state && !ragdoll_;
    const bool switchingOff = !state && ragdoll_;
    ragdoll_ = state;
    if (Animator* a = animator()) a->SetEnabled(!state);
    for (Part& part : parts_) {
        if (Rigidbody* body = part.body.get()) {
            body->SetKinematic(!state);
            body->SetUseGravity(state);
        }
        if (CapsuleCollider* capsule = part.collider.get()) capsule->SetTrigger(!state);
    }
    if (switchingOn) {
        ConnectJointsInLimitPose();
        RestartSettling();
    } else if (switchingOff) {
        // Physics moved the bones apart from their joints' layout; the
        // animator only turns them, so give it the layout back.
        if (Skeleton* s = skeleton_.get()) s->ResetToRestPose();
    }
}

// Joints take their frames from the poses at the moment they connect, and
// that pose is the middle of their limits. So for that moment the bones are
// put in the centre pose, the physics world connects them, and the pose the
// character died in comes back; the first step starts the bodies from it.
// Bones without a body of their own keep the pose they died in: their
// colliders join their carrier's shape as they lie now, and stay so.
void Ragdoll::ConnectJointsInLimitPose() {
    Skeleton* s = skeleton_.get();
    if (s == nullptr) return;
    std::array<Quat, kBoneCount> died;
    for (int i = 1; i < kBoneCount; ++i) {
        Transform* t = s->bone(Bones::At(i));
        if (t == nullptr || !Bodied(i)) continue;
        died[static_cast<size_t>(i)] = t->localRotation();
        t->SetLocalRotation(CentreRotation(Bones::At(i)));
    }
    Joint* any = nullptr;
    for (Part& part : parts_) {
        if (Joint* joint = part.joint.get()) {
            joint->SetEnabled(true);
            any = joint;
        }
    }
    if (any != nullptr) any->isConnected();  // builds the world's pending changes now, in this pose
    for (int i = 1; i < kBoneCount; ++i) {
        Transform* t = s->bone(Bones::At(i));
        if (t != nullptr && Bodied(i)) t->SetLocalRotation(died[static_cast<size_t>(i)]);
    }
}

void Ragdoll::RestartSettling() {
    stepsToLook_ = kLookSteps;
    stillLooks_ = -1;  // the first look only takes the pose
}

void Ragdoll::FixedUpdate() {
    if (!ragdoll_) return;
    Rigidbody* hips = body(Bone::Hips);
    if (hips == nullptr || hips->IsSleeping()) {
        stillLooks_ = -1;
        return;
    }
    if (--stepsToLook_ > 0) return;
    stepsToLook_ = kLookSteps;
    const bool moved = MovedSinceLastLook();
    stillLooks_ = moved || stillLooks_ < 0 ? 0 : stillLooks_ + 1;
    if (stillLooks_ >= kStillLooks) Sleep();
}

bool Ragdoll::MovedSinceLastLook() {
    bool moved = false;
    for (int i = 0; i < kBoneCount; ++i) {
        const Rigidbody* b = parts_[static_cast<size_t>(i)].body.get();
        if (b == nullptr) continue;
        const Vec3 p = b->transform().position();
        const Quat q = b->transform().rotation();
        const size_t k = static_cast<size_t>(i);
        moved = moved || glm::distance(p, lastPositions_[k]) > kStillDistance ||
                std::fabs(glm::dot(q, lastRotations_[k])) < kStillCos;
        lastPositions_[k] = p;
        lastRotations_[k] = q;
    }
    return moved;
}

void Ragdoll::Sleep() {
    for (Part& part : parts_) {
        if (Rigidbody* b = part.body.get()) b->Sleep();
    }
    stillLooks_ = -1;
}

void Ragdoll::SetTrigger(bool trigger) {
    for (Part& part : parts_) {
        if (CapsuleCollider* capsule = part.collider.get()) capsule->SetTrigger(trigger);
    }
}

void Ragdoll::SetVelocity(const Vec3& velocity) {
    for (Part& part : parts_) {
        if (Rigidbody* body = part.body.get()) body->SetVelocity(velocity);
    }
}

void Ragdoll::AddExplosionForceToAll(float force, const Vec3& centre, float radius, float upwardsModifier,
                                     ForceMode mode) {
    for (Part& part : parts_) {
        if (Rigidbody* body = part.body.get()) body->AddExplosionForce(force, centre, radius, upwardsModifier, mode);
    }
}

bool Ragdoll::isAsleep() const {
    if (!ragdoll_) return false;
    for (const Part& part : parts_) {
        const Rigidbody* body = part.body.get();
        if (body != nullptr && !body->IsSleeping()) return false;
    }
    return true;
}

float Ragdoll::totalMass() const {
    float total = 0;
    for (const Part& part : parts_) {
        if (const Rigidbody* body = part.body.get()) total += body->mass();
    }
    return total;
}

}  // namespace eng
