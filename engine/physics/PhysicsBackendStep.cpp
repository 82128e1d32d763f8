// One physics step: structure and pose sync, Bullet's step, trigger pairs and
// their callbacks, and the poses written back.
#include "engine/physics/PhysicsBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace eng {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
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

}  // namespace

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
        // A stable order without stable_sort's buffer: ties keep their places by index, and nothing allocates.
        for (size_t i = 0; i < dynamic_.size(); ++i) dynamic_[i]->listIndex = i;
        std::sort(dynamic_.begin(), dynamic_.end(), [](const BodyRecord* a, const BodyRecord* b) {
            return a->depth != b->depth ? a->depth < b->depth : a->listIndex < b->listIndex;
        });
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

}  // namespace eng
