// The backend's joints: Bullet constraints between two built bodies, rebuilt
// when either body's shape changes.
#include "engine/physics/PhysicsBackend.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBackendImpl.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace eng {
namespace {

// Turns joints into Bullet constraints in two stages. Configure captures the joint's frame
// relative to both bodies' transforms, once per connected body; BuildConstraint shifts those
// frames to the centres of mass and creates the constraint. Changes only queue a record, and
// SyncJoints later runs SyncJoint on each, which links the record to its bodies, drops a
// constraint that no longer fits and builds one when both bodies are in the world. Link keeps each
// body's joint list in step with the record's two ends.
float Radians(float degrees) { return degrees * kPi / 180.0f; }

btVector3 Perpendicular(const btVector3& v) {
    // Crossing with a nearly parallel vector would give almost zero, so y replaces x once |x|
    // reaches 0.9. For v = (0, 0, 1) the result is (0, 1, 0). The threshold assumes a unit vector.
    const btVector3 other = std::abs(v.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
    return v.cross(other).normalized();
}

// A joint frame in its object's space: hinges turn about the frame's z axis,
// cone twists twist about x and swing about y and z.
btMatrix3x3 FrameBasis(JointDesc::Kind kind, const Vec3& axis, const Vec3& secondary) {
    btVector3 primary = ToBullet(axis);
    primary = primary.length2() > 1e-12f ? primary.normalized() : btVector3(1, 0, 0);
    btVector3 second = ToBullet(secondary);
    // Removes the part along the primary axis: with primary (1, 0, 0), a second axis (1, 1, 0)
    // becomes (0, 1, 0). If the two are parallel or the second is zero, nothing usable is left and
    // any perpendicular serves.
    second -= primary * primary.dot(second);
    second = second.length2() > 1e-8f ? second.normalized() : Perpendicular(primary);
    btVector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    switch (kind) {
        case JointDesc::Kind::Hinge:
            z = primary;
            x = second;
            y = z.cross(x);
            break;
        case JointDesc::Kind::ConeTwist:
            x = primary;
            y = second;
            z = x.cross(y);
            break;
        case JointDesc::Kind::Fixed:
            return btMatrix3x3::getIdentity();
    }
    // The constructor takes rows, so listing the components this way makes x, y and z the columns
    // of the basis.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

void PhysicsBackend::AddJoint(Joint& joint) {
    if (joint.record_ != nullptr) return;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &joint;
    rec->slot = joints_.size();
    joint.record_ = rec.get();
    joint.backend_ = this;
    QueueJoint(*rec);
    joints_.push_back(std::move(rec));
}

void PhysicsBackend::RemoveJoint(Joint& joint) {
    JointRecord* rec = joint.record_;
    if (rec == nullptr) return;
    FreeConstraint(*rec);
    // Takes the record off both bodies' joint lists, which hold raw pointers to it.
    Link(*rec, nullptr, nullptr);
    if (rec->queued) std::erase(dirtyJoints_, rec);
    joint.record_ = nullptr;
    joint.backend_ = nullptr;
    const size_t slot = rec->slot;
    // Swapping with the last entry lets pop_back free this record without shifting the others.
    // Removing slot 1 of four moves the joint from slot 3 to 1, so its slot is rewritten.
    std::swap(joints_[slot], joints_.back());
    joints_[slot]->slot = slot;
    joints_.pop_back();
}

void PhysicsBackend::JointChanged(Joint& joint, bool reconfigure) {
    JointRecord* rec = joint.record_;
    if (rec == nullptr) return;
    // Makes SyncJoint capture the frames again from the current poses. Otherwise the old frames
    // stay and only the constraint is rebuilt.
    if (reconfigure) rec->configured = false;
    // SyncJoint compares bodies and generations, not limits, so the constraint has to go here for
    // a new description to take effect.
    FreeConstraint(*rec);
    QueueJoint(*rec);
}

void PhysicsBackend::QueueJoint(JointRecord& joint) {
    if (joint.queued) return;
    joint.queued = true;
    dirtyJoints_.push_back(&joint);
}

void PhysicsBackend::QueueJointsOf(BodyRecord& body) {
    for (JointRecord* joint : body.joints) QueueJoint(*joint);
}

void PhysicsBackend::Link(JointRecord& joint, BodyRecord* own, BodyRecord* other) {
    const auto leave = [&joint](BodyRecord* body) {
        if (body != nullptr) std::erase(body->joints, &joint);
    };
    const auto enter = [&joint](BodyRecord* body) {
        // A joint connected to its own body has both ends equal; the search keeps it listed once.
        if (body != nullptr && std::find(body->joints.begin(), body->joints.end(), &joint) == body->joints.end()) {
            body->joints.push_back(&joint);
        }
    };
    if (joint.own == own && joint.other == other) return;
    leave(joint.own);
    leave(joint.other);
    joint.own = own;
    joint.other = other;
    enter(own);
    enter(other);
}

void PhysicsBackend::SyncJoints() {
    if (allJointsDirty_) {
        allJointsDirty_ = false;
        for (auto& rec : joints_) QueueJoint(*rec);
    }
    // A sync may queue more (a built constraint wakes its bodies): read by index.
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        // Cleared before the sync, so a joint queued again while it runs is appended and handled
        // later in this same loop.
        dirtyJoints_[i]->queued = false;
        SyncJoint(*dirtyJoints_[i]);
    }
    dirtyJoints_.clear();
}

void PhysicsBackend::SyncJoint(JointRecord& rec) {
    Joint& joint = *rec.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    Rigidbody* other = joint.connectedBody();
    if (own != nullptr && other != nullptr && own != other && (!rec.configured || rec.configuredWith != other)) {
        Configure(rec, *own, *other);
    }
    // A body without a record or in another backend counts as absent, which unlinks that end and
    // rules out a constraint.
    BodyRecord* a = own != nullptr && own->backend_ == this ? own->record_ : nullptr;
    BodyRecord* b = other != nullptr && other->backend_ == this ? other->record_ : nullptr;
    Link(rec, a, b);
    // Between two kinematic bodies a constraint does nothing but cost solver time.
    const bool wanted =
        a != nullptr && b != nullptr && a != b && a->inWorld && b->inWorld && (!a->kinematic || !b->kinematic);
    // The test of wanted comes first, so a and b are known to be non-null when their generations
    // are read. A changed generation forces a rebuild, as the old constraint was made for the
    // body's earlier state.
    if (rec.constraint && (!wanted || rec.a != a || rec.b != b || rec.generationA != a->generation ||
                           rec.generationB != b->generation)) {
        FreeConstraint(rec);
    }
    if (wanted && !rec.constraint) BuildConstraint(rec, *a, *b);
}

void PhysicsBackend::Configure(JointRecord& rec, Rigidbody& own, Rigidbody& other) {
    const Joint& joint = *rec.joint;
    const btTransform ownPose = PoseOf(own.transform());
    const btTransform otherPose = PoseOf(other.transform());
    const Vec3 anchor = joint.transform().TransformPoint(joint.anchor());
    const btMatrix3x3 basis =
        PoseOf(joint.transform()).getBasis() * FrameBasis(joint.Describe().kind, joint.axis(), joint.secondaryAxis());
    const btTransform world(basis, ToBullet(anchor));
    // One world frame is stored relative to each body. Without rotation, bodies at x = 0 and x = 3
    // with the anchor at x = 1 get origins 1 and -2.
    rec.frameA = ownPose.inverse() * world;
    rec.frameB = otherPose.inverse() * world;
    rec.configured = true;
    rec.configuredWith = &other;
}

void PhysicsBackend::BuildConstraint(JointRecord& rec, BodyRecord& a, BodyRecord& b) {
    // Bullet measures frames from the centre of mass, the stored ones from the transform. With com
    // at y = 1, an anchor at y = 3 becomes y = 2. Shifting here keeps the stored frames valid when
    // com changes.
    const btTransform frameA = a.com.inverse() * rec.frameA;
    const btTransform frameB = b.com.inverse() * rec.frameB;
    const JointDesc desc = rec.joint->Describe();
    switch (desc.kind) {
        case JointDesc::Kind::Hinge: {
            auto hinge = std::make_unique<btHingeConstraint>(*a.body, *b.body, frameA, frameB, false);
            if (desc.useLimits) hinge->setLimit(Radians(desc.lowLimit), Radians(desc.highLimit));
            rec.constraint = std::move(hinge);
            break;
        }
        case JointDesc::Kind::Fixed:
            rec.constraint = std::make_unique<btFixedConstraint>(*a.body, *b.body, frameA, frameB);
            break;
        case JointDesc::Kind::ConeTwist: {
            auto cone = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, frameA, frameB);
            // Bullet swings about z (span 1) and y (span 2); its twist range is
            // symmetric, so the wider of the two twist limits is used.
            const float twist = std::max(std::abs(desc.lowLimit), std::abs(desc.highLimit));
            // Twist limits of -20 and 70 degrees give 70, so the joint may twist from -70 to 70.
            cone->setLimit(Radians(desc.swing2Limit), Radians(desc.swing1Limit), Radians(twist));
            rec.constraint = std::move(cone);
            break;
        }
    }
    // The true argument asks Bullet to skip collisions between the two linked bodies.
    world_->addConstraint(rec.constraint.get(), true);
    CountConstraint(a, 1);
    CountConstraint(b, 1);
    rec.a = &a;
    rec.b = &b;
    rec.generationA = a.generation;
    rec.generationB = b.generation;
    a.body->activate(true);
    b.body->activate(true);
}

void PhysicsBackend::FreeConstraint(JointRecord& rec) {
    if (!rec.constraint) return;
    world_->removeConstraint(rec.constraint.get());
    // Uses the bodies the constraint was built with, not own and other, since SyncJoint has
    // already relinked those by the time it frees an old constraint. Each call undoes one count
    // made in BuildConstraint.
    if (rec.a != nullptr) CountConstraint(*rec.a, -1);
    if (rec.b != nullptr) CountConstraint(*rec.b, -1);
    // The bodies it held may now move apart.
    if (rec.a != nullptr && !rec.a->kinematic) rec.a->body->activate(true);
    if (rec.b != nullptr && !rec.b->kinematic) rec.b->body->activate(true);
    rec.constraint.reset();
    rec.a = rec.b = nullptr;
}

}  // namespace eng
