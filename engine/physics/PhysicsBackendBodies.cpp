// The backend's rigid bodies: their Bullet bodies, shapes, flags and lists,
// and the sensor bounds kept for bodies outside the Bullet world.
#include "engine/physics/PhysicsBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBackendImpl.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace eng {
namespace {

constexpr float kPlaceholderRadius = 0.05f;
constexpr float kRollingFriction = 0.02f;

// Drag as the game means it: each step the velocity is divided by (1 + drag · dt).
// Bullet's damping d scales it by (1 - d)^dt, so pick d to match at the fixed step.
float DragToDamping(float drag) {
    if (drag <= 0) return 0;
    const float dt = Time::kFixedDeltaTime;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

bool IsIdentity(const btMatrix3x3& basis) {
    constexpr float kTolerance = 1e-6f;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(basis[r][c] - (r == c ? 1.0f : 0.0f)) > kTolerance) return false;
        }
    }
    return true;
}

// Inertia per unit mass of the shape's bounding box, as Bullet gives a
// compound: a body keeps the same inertia whether or not its shape is wrapped.
btVector3 BoxInertia(const btCollisionShape& shape) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 l = max - min;
    return btVector3(l.y() * l.y() + l.z() * l.z(), l.x() * l.x() + l.z() * l.z(), l.x() * l.x() + l.y() * l.y()) /
           12.0f;
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

void PhysicsBackend::AddBody(Rigidbody& rb) {
    if (rb.record_ != nullptr) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rigidbody = &rb;
    rec->transform = &rb.transform();
    rec->placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass(), 1e-4f), nullptr, rec->placeholder.get(),
                                                  btVector3(1, 1, 1));
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserIndex(kOwnerBody);
    rec->body->setUserPointer(rec.get());
    // Without some resistance a capsule lying on the ground rolls (and so
    // jitters between its joint limits) for ever, and a ragdoll never sleeps.
    rec->body->setRollingFriction(kRollingFriction);
    rec->body->setSpinningFriction(kRollingFriction);
    rec->body->setLinearVelocity(ToBullet(rb.velocity_));
    rec->body->setAngularVelocity(ToBullet(rb.angularVelocity_));
    rec->com.setIdentity();
    rb.record_ = rec.get();
    rb.backend_ = this;
    rec->slot = bodies_.size();
    BodyRecord& body = *rec;
    bodies_.push_back(std::move(rec));
    Queue(body);
    allJointsDirty_ = true;
    // Colliders below it now move with it (unless a nearer body holds them).
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->record_ != nullptr && c->backend_ == this) MarkPending(*c->record_);
    }
}

void PhysicsBackend::RemoveBody(Rigidbody& rb) {
    BodyRecord* rec = rb.record_;
    if (rec == nullptr) return;
    rb.velocity_ = FromBullet(rec->body->getLinearVelocity());
    rb.angularVelocity_ = FromBullet(rec->body->getAngularVelocity());
    rb.record_ = nullptr;
    rb.backend_ = nullptr;
    // Its joints let go now and look for their bodies again at the next sync.
    for (JointRecord* joint : std::vector<JointRecord*>(rec->joints)) {
        FreeConstraint(*joint);
        Link(*joint, nullptr, nullptr);
        QueueJoint(*joint);
    }
    Withdraw(*rec);
    if (rec->queued) std::erase(dirty_, rec);
    RemoveFromList(*rec);
    for (ColliderRecord* c : rec->colliders) {
        c->body = nullptr;
        c->child = -1;
        MarkPending(*c);
    }
    const size_t slot = rec->slot;
    std::swap(bodies_[slot], bodies_.back());
    bodies_[slot]->slot = slot;
    bodies_.pop_back();
}

void PhysicsBackend::BodyChanged(Rigidbody& rb) {
    if (rb.record_ != nullptr) TakeOut(*rb.record_, false);
}

void PhysicsBackend::ApplyBodySettings(Rigidbody& rb) {
    if (rb.record_ == nullptr) return;
    btRigidBody& b = *rb.record_->body;
    b.setDamping(DragToDamping(rb.drag()), DragToDamping(rb.angularDrag()));
    int flags = b.getFlags();
    flags = rb.useGravity() ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
    b.setFlags(flags);
    b.setGravity(rb.useGravity() ? ToBullet(gravity_) : btVector3(0, 0, 0));
    const uint8_t c = rb.constraints();
    const auto free = [c](uint8_t bit) { return (c & bit) ? 0.0f : 1.0f; };
    b.setLinearFactor(btVector3(free(RigidbodyConstraints::kFreezePositionX),
                                free(RigidbodyConstraints::kFreezePositionY),
                                free(RigidbodyConstraints::kFreezePositionZ)));
    b.setAngularFactor(btVector3(free(RigidbodyConstraints::kFreezeRotationX),
                                 free(RigidbodyConstraints::kFreezeRotationY),
                                 free(RigidbodyConstraints::kFreezeRotationZ)));
    if (!rb.isKinematic()) b.activate(true);
}

void PhysicsBackend::TakeOut(BodyRecord& body, bool dropShape) {
    Withdraw(body);
    if (dropShape) {
        body.body->setCollisionShape(body.placeholder.get());
        body.compound.reset();
        for (ColliderRecord* c : body.colliders) c->child = -1;
        body.shapeDirty = true;
    }
    body.flagsDirty = true;
    QueueJointsOf(body);
    Queue(body);
}

void PhysicsBackend::Queue(BodyRecord& body) {
    if (body.queued) return;
    body.queued = true;
    dirty_.push_back(&body);
}

void PhysicsBackend::Rebuild(BodyRecord& body) {
    body.queued = false;
    Withdraw(body);
    if (body.shapeDirty) RebuildShape(body);
    ApplyFlags(body);
    Place(body);
    ApplyBodySettings(*body.rigidbody);  // adding resets the gravity of bodies that have none
    body.shapeDirty = body.flagsDirty = false;
    QueueJointsOf(body);
}

void PhysicsBackend::Place(BodyRecord& body) {
    body.layer = body.rigidbody->gameObject().layer();
    body.inWorld = true;
    if (!body.sensor) {
        world_->addRigidBody(body.body.get(), BodyBits(body), body.layer);
        if (body.hasTrigger) ++triggerBodies_;
        return;
    }
    // Outside the world Bullet never gives it an island; a joint to a dynamic
    // body must see it as fixed, as it sees any kinematic body.
    body.body->setIslandTag(-1);
    body.body->setCompanionId(-1);
    StartSensor(body);
}

void PhysicsBackend::StartSensor(BodyRecord& body) {
    SensorPose& s = sensorPoses_[body.listIndex];
    s.transform = body.transform;
    s.version = body.version = body.transform->version();
    s.live = true;
    s.eager = body.constraints > 0;
    s.com = body.com.getOrigin();
    btVector3 min, max;
    body.body->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
    s.centre = (min + max) * 0.5f;
    s.extent = (max - min) * 0.5f;
    const btTransform pose = PoseOf(*body.transform) * body.com;
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    BoundSensor(body.listIndex, pose.getBasis(), pose.getOrigin());
    ungrouped_.push_back(&body);
}

void PhysicsBackend::Withdraw(BodyRecord& body) {
    if (!body.inWorld) return;
    body.inWorld = false;
    if (body.sensor) {
        // A Bullet body that lags its transform is moved by the next SyncPoses,
        // whatever it turns into (the transform may be going away right now).
        SensorPose& s = sensorPoses_[body.listIndex];
        body.version = s.version;
        s.live = false;
        BoundSensor(body.listIndex, btMatrix3x3::getIdentity(), btVector3(0, 0, 0));
        // The rest of its chain may now hang differently: they group again.
        if (body.group >= 0) Dissolve(body.group);
        std::erase(ungrouped_, &body);
        return;
    }
    world_->removeRigidBody(body.body.get());
    std::erase(aabbQueue_, body.body.get());
    if (body.hasTrigger) --triggerBodies_;
}

// The shape's box in the body frame, turned into the world: what Bullet's own
// bounds of a capsule or a compound are. It is grown as Bullet grows bounds in
// its broadphase, so a ray that grazes a bone is tested as it would be there.
// Out of play, a sensor's bounds are a point far beyond any ray's reach, so
// the scans need not look at the record.
void PhysicsBackend::BoundSensor(size_t index, const btMatrix3x3& basis, const btVector3& origin) {
    constexpr float kFar = 1e30f;
    const SensorPose& s = sensorPoses_[index];
    SensorBounds& bounds = sensorBounds_[index];
    if (!s.live) {
        std::fill(std::begin(bounds.min), std::end(bounds.min), kFar);
        std::fill(std::begin(bounds.max), std::end(bounds.max), kFar);
        return;
    }
    const btVector3 centre = origin + basis * s.centre;
    const btVector3 extent = basis.absolute() * s.extent + btVector3(1, 1, 1) * gContactBreakingThreshold;
    for (int i = 0; i < 3; ++i) {
        bounds.min[i] = centre[i] - extent[i];
        bounds.max[i] = centre[i] + extent[i];
    }
}

void PhysicsBackend::Refresh(BodyRecord& body) {
    if (body.list != &sensors_) return;
    SensorPose& s = sensorPoses_[body.listIndex];
    if (!s.live) return;
    const uint32_t version = s.transform->version();
    if (version == s.version) return;
    s.version = version;
    const btMatrix3x3 basis(ToBullet(s.transform->rotation()));
    const btVector3 origin = ToBullet(s.transform->position()) + basis * s.com;
    body.body->setWorldTransform(btTransform(basis, origin));
    BoundSensor(body.listIndex, basis, origin);
    if (body.group >= 0) Fit(body);
}

void PhysicsBackend::CountConstraint(BodyRecord& body, int change) {
    body.constraints += change;
    if (body.list != &sensors_) return;
    SensorPose& s = sensorPoses_[body.listIndex];
    const bool eager = body.constraints > 0;
    if (body.group >= 0 && eager != s.eager) groups_[static_cast<size_t>(body.group)].eager += eager ? 1 : -1;
    s.eager = eager;
    Refresh(body);
}

void PhysicsBackend::RebuildShape(BodyRecord& body) {
    const btTransform pose = PoseOf(*body.transform);
    const btTransform toBody = pose.inverse();
    btVector3 weighted(0, 0, 0);
    float volume = 0;
    std::vector<btTransform> locals;
    locals.reserve(body.colliders.size());
    for (ColliderRecord* c : body.colliders) {
        locals.push_back(toBody * PoseOf(*c->transform) * c->offset);
        weighted += locals.back().getOrigin() * c->volume;
        volume += c->volume;
    }
    // The body frame sits at the shapes' centre of volume, so a capsule whose
    // centre is off its bone turns about the capsule, not the bone's end.
    body.com = btTransform(btQuaternion::getIdentity(), volume > 0 ? weighted / volume : btVector3(0, 0, 0));
    const btTransform fromCom = body.com.inverse();
    body.hasTrigger = body.hasSolid = false;
    for (size_t i = 0; i < body.colliders.size(); ++i) {
        ColliderRecord* c = body.colliders[i];
        c->child = static_cast<int>(i);
        body.hasTrigger |= c->trigger;
        body.hasSolid |= !c->trigger;
    }
    body.compound.reset();
    btCollisionShape* shape = body.placeholder.get();
    if (body.colliders.size() == 1 && IsIdentity(locals[0].getBasis())) {
        // One shape that sits square on its body is the body's shape itself:
        // Bullet then pairs it directly, without a compound's layer per contact.
        shape = body.colliders[0]->shape.get();
        body.colliders[0]->child = -1;
    } else if (!body.colliders.empty()) {
        body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.colliders.size()));
        for (size_t i = 0; i < body.colliders.size(); ++i) {
            body.compound->addChildShape(fromCom * locals[i], body.colliders[i]->shape.get());
        }
        shape = body.compound.get();
    }
    body.body->setCollisionShape(shape);
    if (body.compound || body.colliders.empty()) {
        shape->calculateLocalInertia(1.0f, body.inertia);
    } else {
        body.inertia = BoxInertia(*shape);
    }
    const btTransform world = pose * body.com;
    body.body->setWorldTransform(world);
    body.body->setInterpolationWorldTransform(world);
    body.version = body.transform->version();
    body.depth = Depth(*body.transform);
    depthOrderDirty_ = true;
    ++body.generation;
}

void PhysicsBackend::ApplyFlags(BodyRecord& body) {
    const Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *body.body;
    body.kinematic = rb.isKinematic();
    body.sensor =
        body.kinematic && !body.colliders.empty() &&
        std::all_of(body.colliders.begin(), body.colliders.end(), [](const ColliderRecord* c) { return c->sensor; });
    if (body.kinematic) {
        b.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rb.mass(), 1e-4f);
        b.setMassProps(mass, body.inertia * mass);
    }
    // Mass 0 marks a body static; a kinematic one must stay in the moving list
    // so Bullet derives its velocity from how it was moved.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!body.hasSolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    b.activate(true);
    MoveToList(body, body.sensor ? &sensors_ : body.kinematic ? &kinematic_ : &dynamic_);
}

void PhysicsBackend::MoveToList(BodyRecord& body, std::vector<BodyRecord*>* list) {
    if (body.list == list) return;
    RemoveFromList(body);
    body.list = list;
    body.listIndex = list->size();
    list->push_back(&body);
    if (list == &sensors_) {
        sensorBounds_.emplace_back();
        sensorPoses_.emplace_back();
    }
    if (list == &dynamic_) depthOrderDirty_ = true;
}

void PhysicsBackend::RemoveFromList(BodyRecord& body) {
    if (body.list == nullptr) return;
    std::vector<BodyRecord*>& list = *body.list;
    list[body.listIndex] = list.back();
    list[body.listIndex]->listIndex = body.listIndex;
    list.pop_back();
    if (body.list == &sensors_) {
        sensorBounds_[body.listIndex] = sensorBounds_.back();
        sensorBounds_.pop_back();
        sensorPoses_[body.listIndex] = sensorPoses_.back();
        sensorPoses_.pop_back();
    }
    if (body.list == &dynamic_) depthOrderDirty_ = true;
    body.list = nullptr;
}

}  // namespace eng
