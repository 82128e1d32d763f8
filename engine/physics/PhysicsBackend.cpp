#include "engine/physics/PhysicsBackend.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBackendImpl.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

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

bool PhysicsBackend::NeedsPair(int a, int layerA, int b, int layerB) {
    if (!((a | b) & kBody)) return false;
    if ((a & kSensor) && (b & (kBody | kSolid))) return false;
    if ((b & kSensor) && (a & (kBody | kSolid))) return false;
    const bool trigger = (a | b) & kTrigger;
    const bool contact = (a & kSolid) && (b & kSolid) && ((a | b) & kDynamic);
    return (trigger || contact) && !Physics::GetIgnoreLayerCollision(layerA, layerB);
}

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

}  // namespace eng
