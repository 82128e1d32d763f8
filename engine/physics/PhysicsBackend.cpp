#include "engine/physics/PhysicsBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <typeinfo>

// Which pairs of colliders the broadphase keeps (NeedsPair). A pair is kept
// when it can give a contact or a trigger event, and is dropped otherwise, so
// Bullet never runs its narrow phase for it:
//
//                     static   static   kinematic kinematic dynamic  dynamic
//                     solid    trigger  solid     trigger   solid    trigger
//   static solid        -        -        -         T         C        T
//   static trigger      -        -        T         T         T        T
//   kinematic solid     -        T        -         T         C        T
//   kinematic trigger   T        T        T         T         T        T
//   dynamic solid       C        T        C         T         C        T
//   dynamic trigger     T        T        T         T         T        T
//
//   C = contact (the solver pushes the bodies apart), T = trigger events only.
// On top of the table:
// - a collider with ContactFilter::KinematicSensor on a kinematic body pairs
//   with static triggers only (so living characters' bones neither touch nor
//   wake the corpses around them, and cost nothing against each other). A
//   body made only of such colliders is not in the Bullet world at all: it is
//   a "sensor", tested against the static triggers by GatherSensorPairs and
//   against rays by RaySensors;
// - layers set to ignore each other (Physics::IgnoreLayerCollision) never pair;
// - the colliders of one body never pair with each other, nor do two bodies
//   held by a joint.
// A body's colliders share one Bullet object, so the table is applied to the
// whole body: it is "trigger" if any of its colliders is, "solid" if any is.
// Trigger events are then read per collider from the contact points.
// Rays ignore this table: they test every collider against their own layer mask.

namespace eng {

class BulletWorld final : public btDiscreteDynamicsWorld {
public:
    BulletWorld(PhysicsBackend& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

    // Only what moved: dynamic bodies that are awake, and what followed its transform.
    void updateAabbs() override { owner_.UpdateAabbs(); }

    // Bullet derives a kinematic body's velocity from its motion, for contacts;
    // sensor bones make none, so they are skipped.
    void saveKinematicState(btScalar timeStep) override { owner_.SaveKinematicState(timeStep); }

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        owner_.GatherTriggerPairs();
    }

private:
    PhysicsBackend& owner_;
};

struct PhysicsBackend::PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsBackend& owner) : owner(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!PhysicsBackend::NeedsPair(a->m_collisionFilterGroup, a->m_collisionFilterMask, b->m_collisionFilterGroup,
                                       b->m_collisionFilterMask)) {
            return false;
        }
        // Bones held by a joint overlap all the time; dropped here, the pair
        // never enters the cache, where Bullet would look at it every step only
        // to skip it.
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return objectA->checkCollideWith(objectB) && objectB->checkCollideWith(objectA);
    }
    const PhysicsBackend& owner;
};

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMaxRayLength = 100000.0f;
constexpr float kPlaceholderRadius = 0.05f;
constexpr float kRollingFriction = 0.02f;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Drag as the game means it: each step the velocity is divided by (1 + drag · dt).
// Bullet's damping d scales it by (1 - d)^dt, so pick d to match at the fixed step.
float DragToDamping(float drag) {
    if (drag <= 0) return 0;
    const float dt = Time::kFixedDeltaTime;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// What the pair filter needs to know about one side. It is packed into the
// broadphase proxy (group = these bits, mask = the layer) when the object joins
// the world, so the filter, which runs for every overlap of bounds, reads
// nothing else.
enum SideBit : int { kBody = 1, kDynamic = 2, kTrigger = 4, kSolid = 8, kSensor = 16 };

int StaticBits(const ColliderRecord& rec) { return rec.trigger ? kTrigger : kSolid; }

int BodyBits(const BodyRecord& rec) {
    return kBody | (rec.kinematic ? 0 : kDynamic) | (rec.hasTrigger ? kTrigger : 0) | (rec.hasSolid ? kSolid : 0) |
           (rec.sensor ? kSensor : 0);
}

bool HasTrigger(const btCollisionObject& object) {
    if (object.getUserIndex() == kOwnerStatic)
        return static_cast<const ColliderRecord*>(object.getUserPointer())->trigger;
    if (object.getUserIndex() == kOwnerBody) return static_cast<const BodyRecord*>(object.getUserPointer())->hasTrigger;
    return false;
}

bool IsMixed(const btCollisionObject& object) {
    if (object.getUserIndex() != kOwnerBody) return false;
    const auto* rec = static_cast<const BodyRecord*>(object.getUserPointer());
    return rec->hasTrigger && rec->hasSolid;
}

btVector3 Perpendicular(const btVector3& v) {
    const btVector3 other = std::abs(v.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
    return v.cross(other).normalized();
}

// A joint frame in its object's space: hinges turn about the frame's z axis,
// cone twists twist about x and swing about y and z.
btMatrix3x3 FrameBasis(JointDesc::Kind kind, const Vec3& axis, const Vec3& secondary) {
    btVector3 primary = ToBullet(axis);
    primary = primary.length2() > 1e-12f ? primary.normalized() : btVector3(1, 0, 0);
    btVector3 second = ToBullet(secondary);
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
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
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

PhysicsBackend::PhysicsBackend()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>(*this)),
      world_(std::make_unique<BulletWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           configuration_.get())),
      gravity_(Physics::gravity()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Moved objects are paired in one tree-against-tree pass per step rather
    // than one query each as they move: thousands of bones move every step.
    broadphase_->m_deferedcollide = true;
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBullet(gravity_));
    SetSolverIterations(PhysicsWorld::kDefaultSolverIterations);
}

PhysicsBackend::~PhysicsBackend() {
    *alive_ = false;
    // Components that outlive the scene (kept alive elsewhere) let go of it here.
    for (auto& joint : joints_) {
        FreeConstraint(*joint);
        joint->joint->record_ = nullptr;
        joint->joint->backend_ = nullptr;
    }
    for (auto& body : bodies_) {
        if (body->inWorld && !body->sensor) world_->removeRigidBody(body->body.get());
        body->rigidbody->record_ = nullptr;
        body->rigidbody->backend_ = nullptr;
    }
    for (auto& [serial, rec] : bySerial_) {
        if (rec->object) world_->removeCollisionObject(rec->object.get());
        rec->collider->record_ = nullptr;
        rec->collider->backend_ = nullptr;
    }
    joints_.clear();
    bodies_.clear();
    bySerial_.clear();
}

// ---- colliders -------------------------------------------------------------

void PhysicsBackend::AddCollider(Collider& collider) {
    if (collider.record_ != nullptr) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &collider;
    rec->transform = &collider.transform();
    rec->serial = nextSerial_++;
    rec->pending = false;
    collider.record_ = rec.get();
    collider.backend_ = this;
    MarkPending(*rec);
    bySerial_.emplace(rec->serial, std::move(rec));
}

void PhysicsBackend::RemoveCollider(Collider& collider, bool notify) {
    ColliderRecord* rec = collider.record_;
    if (rec == nullptr) return;
    collider.record_ = nullptr;
    collider.backend_ = nullptr;
    Detach(*rec);
    if (rec->pending) std::erase(pending_, rec);

    // Its pairs end now: the other side hears the exit even when this collider dies.
    changes_.clear();
    const uint32_t serial = rec->serial;
    std::erase_if(touching_, [&](uint64_t pair) {
        const bool mine = static_cast<uint32_t>(pair >> 32) == serial || static_cast<uint32_t>(pair) == serial;
        if (mine) changes_.push_back(pair);
        return mine;
    });
    const std::vector<uint64_t> ended = changes_;
    const std::shared_ptr<bool> alive = alive_;
    if (notify) {
        for (uint64_t pair : ended) {
            Deliver(pair, false);
            if (!*alive) return;
        }
    }
    bySerial_.erase(serial);
}

void PhysicsBackend::ColliderChanged(Collider& collider) {
    if (collider.record_ != nullptr) MarkPending(*collider.record_);
}

void PhysicsBackend::MarkPending(ColliderRecord& rec) {
    if (rec.pending) return;
    rec.pending = true;
    pending_.push_back(&rec);
}

Rigidbody* PhysicsBackend::FindBody(Collider& collider) const {
    for (GameObject* go = &collider.gameObject(); go != nullptr; go = go->ParentObject()) {
        Rigidbody* rb = go->GetComponent<Rigidbody>();
        if (rb != nullptr && rb->record_ != nullptr && rb->backend_ == this) return rb;
    }
    return nullptr;
}

void PhysicsBackend::Attach(ColliderRecord& rec) {
    Detach(rec);
    BuildShape(rec);
    rec.pending = false;
    if (Rigidbody* rb = FindBody(*rec.collider)) {
        BodyRecord& body = *rb->record_;
        body.colliders.push_back(&rec);
        rec.body = &body;
        TakeOut(body, true);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(rec.shape.get());
    object->setWorldTransform(PoseOf(*rec.transform) * rec.offset);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (rec.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setUserIndex(kOwnerStatic);
    object->setUserPointer(&rec);
    world_->addCollisionObject(object.get(), StaticBits(rec), rec.collider->layer());
    // Asleep, so a body resting on it sleeps too and the pair costs nothing.
    object->setActivationState(ISLAND_SLEEPING);
    rec.object = std::move(object);
    rec.version = rec.transform->version();
    rec.staticIndex = statics_.size();
    statics_.push_back(&rec);
    if (rec.trigger) {
        rec.triggerIndex = staticTriggers_.size();
        staticTriggers_.push_back(&rec);
    }
}

void PhysicsBackend::Detach(ColliderRecord& rec) {
    if (rec.body != nullptr) {
        BodyRecord& body = *rec.body;
        std::erase(body.colliders, &rec);
        rec.body = nullptr;
        rec.child = -1;
        TakeOut(body, true);
    }
    if (rec.object) {
        world_->removeCollisionObject(rec.object.get());
        std::erase(aabbQueue_, rec.object.get());
        ColliderRecord* last = statics_.back();
        statics_[rec.staticIndex] = last;
        last->staticIndex = rec.staticIndex;
        statics_.pop_back();
        if (rec.trigger) {
            ColliderRecord* lastTrigger = staticTriggers_.back();
            staticTriggers_[rec.triggerIndex] = lastTrigger;
            lastTrigger->triggerIndex = rec.triggerIndex;
            staticTriggers_.pop_back();
        }
        rec.object.reset();
    }
}

void PhysicsBackend::BuildShape(ColliderRecord& rec) {
    const ColliderShape s = rec.collider->shape();
    const Vec3 signedScale = rec.transform->lossyScale();
    const Vec3 scale = glm::abs(signedScale);
    rec.trigger = rec.collider->isTrigger();
    rec.sensor = rec.collider->contactFilter() == ContactFilter::KinematicSensor;
    rec.offset = btTransform(btQuaternion::getIdentity(), ToBullet(s.center * signedScale));
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(glm::abs(s.size) * scale * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // Bullet rounds box edges by the margin; keep it small for thin panels.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            rec.volume = 8.0f * half.x * half.y * half.z;
            rec.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
            rec.shape = std::make_unique<btSphereShape>(r);
            rec.volume = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = std::max(std::abs(s.radius) * across, 1e-4f);
            const float height = std::max(std::abs(s.height) * scale[axis], 2.0f * r);
            const float between = height - 2.0f * r;  // Bullet's height: between the cap centres
            if (axis == 0) {
                rec.shape = std::make_unique<btCapsuleShapeX>(r, between);
            } else if (axis == 1) {
                rec.shape = std::make_unique<btCapsuleShape>(r, between);
            } else {
                rec.shape = std::make_unique<btCapsuleShapeZ>(r, between);
            }
            rec.volume = kPi * r * r * between + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
    }
}

ColliderRecord* PhysicsBackend::Resolve(const btCollisionObject* object, int child) const {
    if (object == nullptr) return nullptr;
    if (object->getUserIndex() == kOwnerStatic) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kOwnerBody) return nullptr;
    const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
    // A body whose one collider is its shape reports no child index.
    if (!body->compound && body->colliders.size() == 1) return body->colliders.front();
    if (child < 0 || child >= static_cast<int>(body->colliders.size())) return nullptr;
    return body->colliders[static_cast<size_t>(child)];
}

// ---- bodies ----------------------------------------------------------------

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

// ---- sensor groups -----------------------------------------------------------

void PhysicsBackend::GroupPendingSensors() {
    // Grouping one may group its anchor first, so the list is read by index.
    for (size_t i = 0; i < ungrouped_.size(); ++i) Group(*ungrouped_[i]);
    ungrouped_.clear();
}

void PhysicsBackend::Group(BodyRecord& body) {
    if (body.group >= 0 || !body.inWorld || body.list != &sensors_) return;
    BodyRecord& anchor = GroupAnchor(body);
    if (anchor.group < 0) {
        groups_.push_back({&anchor, {}, 0, anchor.transform->version(), 0});
        groupBounds_.emplace_back();
        Join(static_cast<int>(groups_.size()) - 1, anchor);
    }
    if (&anchor != &body) Join(anchor.group, body);
    BoundGroup(static_cast<size_t>(anchor.group));
}

// The topmost live sensor above the body (or the body itself) that a chain of
// sensors leads to: objects without a body are passed over, as bones that
// only turn; any other body ends the chain, since what it carries may slide.
BodyRecord& PhysicsBackend::GroupAnchor(BodyRecord& body) {
    BodyRecord* top = &body;
    for (const Transform* t = body.transform->parent(); t != nullptr; t = t->parent()) {
        const Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb == nullptr || rb->record_ == nullptr || rb->backend_ != this) continue;
        BodyRecord* above = rb->record_;
        if (above->list != &sensors_ || !above->inWorld) break;
        top = above;
    }
    return *top;
}

void PhysicsBackend::Join(int index, BodyRecord& body) {
    SensorGroup& group = groups_[static_cast<size_t>(index)];
    const SensorPose& s = sensorPoses_[body.listIndex];
    float chain = 0;
    for (const Transform* t = body.transform; t != group.anchor->transform && t->parent() != nullptr; t = t->parent()) {
        chain += glm::distance(t->position(), t->parent()->position());
    }
    group.reach = std::max(group.reach, chain + (s.com + s.centre).length() + s.extent.length());
    group.members.push_back(&body);
    if (s.eager) ++group.eager;
    body.group = index;
}

void PhysicsBackend::Dissolve(int index) {
    for (BodyRecord* member : groups_[static_cast<size_t>(index)].members) {
        member->group = -1;
        ungrouped_.push_back(member);
    }
    const auto slot = static_cast<size_t>(index);
    if (slot + 1 < groups_.size()) {
        groups_[slot] = std::move(groups_.back());
        groupBounds_[slot] = groupBounds_.back();
        for (BodyRecord* member : groups_[slot].members) member->group = index;
    }
    groups_.pop_back();
    groupBounds_.pop_back();
}

void PhysicsBackend::BoundGroup(size_t index) {
    const SensorGroup& group = groups_[index];
    const Vec3 centre = group.anchor->transform->position();
    const float half = group.reach + gContactBreakingThreshold;
    SensorBounds& bounds = groupBounds_[index];
    for (int i = 0; i < 3; ++i) {
        bounds.min[i] = centre[i] - half;
        bounds.max[i] = centre[i] + half;
    }
}

// A bone whose layout was changed (moved against its parent, not turned)
// may stick out of its group's box; seen here, the box grows to hold it.
void PhysicsBackend::Fit(BodyRecord& body) {
    const auto index = static_cast<size_t>(body.group);
    const SensorBounds& own = sensorBounds_[body.listIndex];
    const SensorBounds& box = groupBounds_[index];
    float outside = 0;
    for (int i = 0; i < 3; ++i) outside = std::max({outside, box.min[i] - own.min[i], own.max[i] - box.max[i]});
    if (outside <= 0) return;
    groups_[index].reach += outside;
    BoundGroup(index);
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

// ---- joints ----------------------------------------------------------------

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
    Link(*rec, nullptr, nullptr);
    if (rec->queued) std::erase(dirtyJoints_, rec);
    joint.record_ = nullptr;
    joint.backend_ = nullptr;
    const size_t slot = rec->slot;
    std::swap(joints_[slot], joints_.back());
    joints_[slot]->slot = slot;
    joints_.pop_back();
}

void PhysicsBackend::JointChanged(Joint& joint, bool reconfigure) {
    JointRecord* rec = joint.record_;
    if (rec == nullptr) return;
    if (reconfigure) rec->configured = false;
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
    BodyRecord* a = own != nullptr && own->backend_ == this ? own->record_ : nullptr;
    BodyRecord* b = other != nullptr && other->backend_ == this ? other->record_ : nullptr;
    Link(rec, a, b);
    // Between two kinematic bodies a constraint does nothing but cost solver time.
    const bool wanted =
        a != nullptr && b != nullptr && a != b && a->inWorld && b->inWorld && (!a->kinematic || !b->kinematic);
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
    rec.frameA = ownPose.inverse() * world;
    rec.frameB = otherPose.inverse() * world;
    rec.configured = true;
    rec.configuredWith = &other;
}

void PhysicsBackend::BuildConstraint(JointRecord& rec, BodyRecord& a, BodyRecord& b) {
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
            cone->setLimit(Radians(desc.swing2Limit), Radians(desc.swing1Limit), Radians(twist));
            rec.constraint = std::move(cone);
            break;
        }
    }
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
    if (rec.a != nullptr) CountConstraint(*rec.a, -1);
    if (rec.b != nullptr) CountConstraint(*rec.b, -1);
    // The bodies it held may now move apart.
    if (rec.a != nullptr && !rec.a->kinematic) rec.a->body->activate(true);
    if (rec.b != nullptr && !rec.b->kinematic) rec.b->body->activate(true);
    rec.constraint.reset();
    rec.a = rec.b = nullptr;
}

// ---- the step ----------------------------------------------------------------

void PhysicsBackend::SyncStructure() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i]->pending) Attach(*pending_[i]);
    }
    pending_.clear();
    for (size_t i = 0; i < dirty_.size(); ++i) Rebuild(*dirty_[i]);
    dirty_.clear();
    if (allJointsDirty_ || !dirtyJoints_.empty()) SyncJoints();
}

void PhysicsBackend::SyncPoses(bool now) {
    // Sensors are not in Bullet's broadphase: their groups' boxes are placed
    // here, at once, whatever `now` says.
    GroupPendingSensors();
    for (size_t g = 0; g < groups_.size(); ++g) {
        SensorGroup& group = groups_[g];
        const uint32_t version = group.anchor->transform->version();
        if (version != group.version) {
            group.version = version;
            BoundGroup(g);
        }
        if (group.eager == 0) continue;
        for (BodyRecord* member : group.members) {
            if (sensorPoses_[member->listIndex].eager) Refresh(*member);
        }
    }
    for (BodyRecord* b : kinematic_) {
        const uint32_t version = b->transform->version();
        if (version == b->version || !b->inWorld) continue;
        b->version = version;
        b->body->setWorldTransform(PoseOf(*b->transform) * b->com);
        b->body->activate(true);
        Moved(*b->body, now);
    }
    // A dynamic body whose transform was set from outside (or whose parent
    // moved) is placed there; its velocity is kept.
    for (BodyRecord* b : dynamic_) {
        const uint32_t version = b->transform->version();
        if (version == b->version || !b->inWorld) continue;
        b->version = version;
        const btTransform pose = PoseOf(*b->transform) * b->com;
        b->body->setWorldTransform(pose);
        b->body->setInterpolationWorldTransform(pose);
        b->body->activate(true);
        Moved(*b->body, now);
    }
    for (ColliderRecord* c : statics_) {
        const uint32_t version = c->transform->version();
        if (version == c->version) continue;
        c->version = version;
        c->object->setWorldTransform(PoseOf(*c->transform) * c->offset);
        Moved(*c->object, now);
    }
}

void PhysicsBackend::Moved(btCollisionObject& object, bool now) {
    if (now) {
        world_->updateSingleAabb(&object);
    } else {
        aabbQueue_.push_back(&object);
    }
}

void PhysicsBackend::UpdateAabbs() {
    for (BodyRecord* b : dynamic_) {
        if (b->inWorld && b->body->isActive()) world_->updateSingleAabb(b->body.get());
    }
    for (btCollisionObject* object : aabbQueue_) world_->updateSingleAabb(object);
    aabbQueue_.clear();
}

void PhysicsBackend::SaveKinematicState(float timeStep) {
    for (BodyRecord* b : kinematic_) {
        if (!b->sensor && b->inWorld && b->body->getActivationState() != ISLAND_SLEEPING) {
            b->body->saveKinematicState(timeStep);
        }
    }
}

void PhysicsBackend::Step() {
    SyncStructure();
    SyncPoses(false);
    const Vec3 gravity = Physics::gravity();
    if (gravity != gravity_) {
        gravity_ = gravity;
        world_->setGravity(ToBullet(gravity_));
    }
    world_->stepSimulation(Time::kFixedDeltaTime, 0, Time::kFixedDeltaTime);
    GatherSensorPairs();
    WriteBack();
    DispatchTriggers();
}

void PhysicsBackend::WriteBack() {
    // Parents first: writing a parent moves its children, which then get their own pose.
    if (depthOrderDirty_) {
        std::stable_sort(dynamic_.begin(), dynamic_.end(),
                         [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
        for (size_t i = 0; i < dynamic_.size(); ++i) dynamic_[i]->listIndex = i;
        depthOrderDirty_ = false;
    }
    for (BodyRecord* b : dynamic_) {
        if (!b->inWorld || !b->body->isActive()) continue;
        const btTransform pose = b->body->getWorldTransform() * b->com.inverse();
        b->transform->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        b->version = b->transform->version();
    }
}

bool PhysicsBackend::NeedsPair(int a, int layerA, int b, int layerB) {
    if (!((a | b) & kBody)) return false;
    if ((a & kSensor) && (b & (kBody | kSolid))) return false;
    if ((b & kSensor) && (a & (kBody | kSolid))) return false;
    const bool trigger = (a | b) & kTrigger;
    const bool contact = (a & kSolid) && (b & kSolid) && ((a | b) & kDynamic);
    return (trigger || contact) && !Physics::GetIgnoreLayerCollision(layerA, layerB);
}

void PhysicsBackend::GatherTriggerPairs() {
    // Pairs of sleeping objects are not refreshed; their old points still count,
    // so a body asleep inside a trigger stays inside.
    found_.clear();
    if (triggerBodies_ == 0 && staticTriggers_.empty()) return;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!HasTrigger(*a) && !HasTrigger(*b)) continue;
        // On a body with both kinds, the trigger colliders' points must not push.
        const bool strip = IsMixed(*a) || IsMixed(*b);
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& point = m->getContactPoint(j);
            const ColliderRecord* ca = Resolve(a, point.m_index0);
            const ColliderRecord* cb = Resolve(b, point.m_index1);
            if (ca == nullptr || cb == nullptr || (!ca->trigger && !cb->trigger)) continue;
            if (point.getDistance() <= 0) found_.push_back(PairKey(ca->serial, cb->serial));
            if (strip) m->removeContactPoint(j);
        }
    }
}

namespace {

bool Overlap(const float* minA, const float* maxA, const btVector3& minB, const btVector3& maxB) {
    return minA[0] <= maxB.x() && maxA[0] >= minB.x() && minA[1] <= maxB.y() && maxA[1] >= minB.y() &&
           minA[2] <= maxB.z() && maxA[2] >= minB.z();
}

// Touching colliders of one sensor and one static trigger, as pair keys.
struct SensorContacts final : btCollisionWorld::ContactResultCallback {
    SensorContacts(const PhysicsBackend& owner, std::vector<uint64_t>& found,
                   ColliderRecord* (*resolve)(const PhysicsBackend&, const btCollisionObject*, int))
        : owner(owner), found(found), resolve(resolve) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        if (point.getDistance() > 0) return 0;
        const ColliderRecord* ca = resolve(owner, a->getCollisionObject(), indexA);
        const ColliderRecord* cb = resolve(owner, b->getCollisionObject(), indexB);
        if (ca != nullptr && cb != nullptr) found.push_back(PairKey(ca->serial, cb->serial));
        return 0;
    }

    const PhysicsBackend& owner;
    std::vector<uint64_t>& found;
    ColliderRecord* (*resolve)(const PhysicsBackend&, const btCollisionObject*, int);
};

}  // namespace

// The only pairs a sensor has: the static triggers its bounds reach. There are
// few of those (finish lines), so each scans the sensors' bounds; the few it
// reaches get a narrow test, every step, as Bullet would run for a pair it keeps.
void PhysicsBackend::GatherSensorPairs() {
    if (sensors_.empty() || staticTriggers_.empty()) return;
    SensorContacts contacts(*this, found_, [](const PhysicsBackend& self, const btCollisionObject* o, int child) {
        return self.Resolve(o, child);
    });
    for (ColliderRecord* trigger : staticTriggers_) {
        btCollisionObject& object = *trigger->object;
        const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
        for (size_t g = 0; g < groups_.size(); ++g) {
            const SensorBounds& box = groupBounds_[g];
            if (!Overlap(box.min, box.max, proxy.m_aabbMin, proxy.m_aabbMax)) continue;
            for (BodyRecord* sensor : groups_[g].members) {
                if (Physics::GetIgnoreLayerCollision(sensor->layer, proxy.m_collisionFilterMask)) continue;
                Refresh(*sensor);
                const SensorBounds& bounds = sensorBounds_[sensor->listIndex];
                if (!Overlap(bounds.min, bounds.max, proxy.m_aabbMin, proxy.m_aabbMax)) continue;
                world_->contactPairTest(sensor->body.get(), &object, contacts);
            }
        }
    }
}

void PhysicsBackend::DispatchTriggers() {
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    changes_.clear();
    std::set_difference(touching_.begin(), touching_.end(), found_.begin(), found_.end(), std::back_inserter(changes_));
    const size_t exits = changes_.size();
    std::set_difference(found_.begin(), found_.end(), touching_.begin(), touching_.end(), std::back_inserter(changes_));
    scratch_.clear();
    std::set_intersection(touching_.begin(), touching_.end(), found_.begin(), found_.end(),
                          std::back_inserter(scratch_));
    touching_.swap(scratch_);
    // Callbacks may remove colliders (which ends their pairs at once) or add
    // some, so the list of changes is copied and each pair checked before use.
    const std::vector<uint64_t> changes = changes_;
    const std::shared_ptr<bool> alive = alive_;
    for (size_t i = 0; i < changes.size() && *alive; ++i) {
        const uint64_t pair = changes[i];
        const bool live =
            bySerial_.count(static_cast<uint32_t>(pair >> 32)) && bySerial_.count(static_cast<uint32_t>(pair));
        if (!live) continue;
        if (i < exits) {
            Deliver(pair, false);
        } else {
            touching_.push_back(pair);
            Deliver(pair, true);
        }
    }
    if (*alive) std::sort(touching_.begin(), touching_.end());
}

void PhysicsBackend::Deliver(uint64_t pair, bool enter) {
    const auto a = bySerial_.find(static_cast<uint32_t>(pair >> 32));
    const auto b = bySerial_.find(static_cast<uint32_t>(pair));
    if (a == bySerial_.end() || b == bySerial_.end()) return;
    // Everything needed is taken now: a callback may free either record.
    Collider& colliderA = *a->second->collider;
    Collider& colliderB = *b->second->collider;
    GameObject* bodyA = a->second->body ? &a->second->body->rigidbody->gameObject() : nullptr;
    GameObject* bodyB = b->second->body ? &b->second->body->rigidbody->gameObject() : nullptr;
    GameObject& objectA = colliderA.gameObject();
    GameObject& objectB = colliderB.gameObject();
    // Loading a scene at once frees every object of the old one, so stop as soon
    // as this backend (which goes with its scene) is gone.
    const std::shared_ptr<bool> alive = alive_;
    GameObject* const receivers[] = {&objectA, bodyA != &objectA ? bodyA : nullptr, &objectB,
                                     bodyB != &objectB ? bodyB : nullptr};
    for (size_t i = 0; i < 4 && *alive; ++i) {
        if (receivers[i] != nullptr) Notify(*receivers[i], i < 2 ? colliderB : colliderA, enter, *alive);
    }
}

void PhysicsBackend::Notify(GameObject& receiver, Collider& other, bool enter, const bool& alive) {
    if (!receiver.alive() || !receiver.activeInHierarchy()) return;
    const auto& components = receiver.components();
    for (size_t i = 0; alive && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->alive()) continue;
        try {
            if (enter) {
                c->OnTriggerEnter(other);
            } else {
                c->OnTriggerExit(other);
            }
        } catch (const std::exception& e) {
            Log::Error("{} of {} on '{}' failed: {}", enter ? "OnTriggerEnter" : "OnTriggerExit", TypeName(typeid(*c)),
                       receiver.name(), e.what());
        }
    }
}

// ---- queries -----------------------------------------------------------------

namespace {

struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct Found {
        float fraction;
        ColliderRecord* collider;
        btVector3 normal;
    };

    RayCollector(const PhysicsBackend& owner, uint32_t mask, bool all,
                 ColliderRecord* (*resolve)(const PhysicsBackend&, const btCollisionObject*, int))
        : owner(owner), mask(mask), all(all), resolve(resolve) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* rec = resolve(owner, r.m_collisionObject, child);
        if (rec == nullptr) return m_closestHitFraction;
        const int layer = rec->collider->layer();
        if (layer == LayerMask::kIgnoreRaycast || !LayerMask::Contains(mask, layer)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            hits.push_back({r.m_hitFraction, rec, normal});
            return m_closestHitFraction;
        }
        hits.assign(1, {r.m_hitFraction, rec, normal});
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    const PhysicsBackend& owner;
    uint32_t mask;
    bool all;
    ColliderRecord* (*resolve)(const PhysicsBackend&, const btCollisionObject*, int);
    std::vector<Found> hits;
};

}  // namespace

bool PhysicsBackend::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                             RaycastHit* nearest, std::vector<RaycastHit>* all) {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
    SyncStructure();
    SyncPoses(true);
    const Vec3 dir = direction / length;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + dir * reach);
    RayCollector collector(
        *this, layerMask, all != nullptr,
        [](const PhysicsBackend& self, const btCollisionObject* o, int child) { return self.Resolve(o, child); });
    world_->rayTest(from, to, collector);
    RaySensors(from, to, collector);
    if (collector.hits.empty()) return false;
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RayCollector::Found& a, const RayCollector::Found& b) { return a.fraction < b.fraction; });
    const auto toHit = [&](const RayCollector::Found& f) {
        RaycastHit hit;
        hit.distance = f.fraction * reach;
        hit.point = origin + dir * hit.distance;
        hit.normal = glm::normalize(FromBullet(f.normal));
        hit.collider = f.collider->collider;
        hit.rigidbody = f.collider->body ? f.collider->body->rigidbody : nullptr;
        return hit;
    };
    if (nearest != nullptr) *nearest = toHit(collector.hits.front());
    if (all != nullptr) {
        for (const auto& f : collector.hits) all->push_back(toHit(f));
    }
    return true;
}

// A scan of the sensors' bounds, cut at the nearest hit so far; the few boxes
// the ray passes get Bullet's exact test.
void PhysicsBackend::RaySensors(const btVector3& from, const btVector3& to,
                                btCollisionWorld::RayResultCallback& callback) {
    const btVector3 delta = to - from;
    float origin[3], inverse[3];
    bool parallel[3];
    for (int a = 0; a < 3; ++a) {
        origin[a] = from[a];
        parallel[a] = std::abs(delta[a]) < 1e-12f;
        inverse[a] = parallel[a] ? 0.0f : 1.0f / delta[a];
    }
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    // Whether the ray passes the box before the nearest hit so far.
    const auto crosses = [&](const SensorBounds& b) {
        float enter = 0, leave = callback.m_closestHitFraction;
        for (int a = 0; a < 3 && enter <= leave; ++a) {
            if (parallel[a]) {
                if (origin[a] < b.min[a] || origin[a] > b.max[a]) leave = -1;
                continue;
            }
            float t0 = (b.min[a] - origin[a]) * inverse[a];
            float t1 = (b.max[a] - origin[a]) * inverse[a];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        return enter <= leave;
    };
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (!crosses(groupBounds_[g])) continue;
        for (BodyRecord* sensor : groups_[g].members) {
            Refresh(*sensor);
            if (!crosses(sensorBounds_[sensor->listIndex])) continue;
            btRigidBody* body = sensor->body.get();
            btCollisionWorld::rayTestSingle(fromPose, toPose, body, body->getCollisionShape(),
                                            body->getWorldTransform(), callback);
        }
    }
}

void PhysicsBackend::SetSolverIterations(int iterations) {
    world_->getSolverInfo().m_numIterations = std::clamp(iterations, 1, 100);
}

int PhysicsBackend::solverIterations() const { return world_->getSolverInfo().m_numIterations; }

size_t PhysicsBackend::awakeBodyCount() const {
    return static_cast<size_t>(std::count_if(dynamic_.begin(), dynamic_.end(), [](const BodyRecord* b) {
        return b->inWorld && b->body->getActivationState() != ISLAND_SLEEPING;
    }));
}

Vec3 PhysicsBackend::gravity() const { return gravity_; }

}  // namespace eng
