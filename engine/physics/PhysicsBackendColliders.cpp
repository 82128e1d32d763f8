// The backend's colliders: static ones get a Bullet object of their own, a
// body's become part of its shape.
#include "engine/physics/PhysicsBackend.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBackendImpl.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace eng {

// Keeps one record per collider and turns it into Bullet geometry later. Adding or changing a
// collider only queues its record; SyncStructure then calls Attach, which builds the shape and
// either gives the record to the nearest body above it or makes a static collision object for it.
// Detach undoes either outcome, so it runs before each new attach and on removal, which also ends
// the collider's trigger pairs. Resolve goes the other way, from a Bullet object and child index
// back to the record.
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
    // The map owns the record. Moving the unique_ptr leaves the record at its address, so the raw
    // pointers in the collider and in pending_ stay valid.
    bySerial_.emplace(rec->serial, std::move(rec));
}

void PhysicsBackend::RemoveCollider(Collider& collider, bool notify) {
    ColliderRecord* rec = collider.record_;
    if (rec == nullptr) return;
    collider.record_ = nullptr;
    collider.backend_ = nullptr;
    Detach(*rec);
    // SyncStructure reads pending_ through raw pointers, so a queued record must leave the list
    // before it is freed.
    if (rec->pending) std::erase(pending_, rec);

    // Its pairs end now: the other side hears the exit even when this collider dies.
    changes_.clear();
    const uint32_t serial = rec->serial;
    std::erase_if(touching_, [&](uint64_t pair) {
        // A pair key holds one serial in each half: serials 3 and 7 give 0x0000000300000007, and
        // removing collider 7 matches the low half.
        const bool mine = static_cast<uint32_t>(pair >> 32) == serial || static_cast<uint32_t>(pair) == serial;
        if (mine) changes_.push_back(pair);
        return mine;
    });
    // Copied because a callback may remove another collider, which clears and refills changes_
    // during the loop.
    const std::vector<uint64_t> ended = changes_;
    // A callback may destroy this backend. The shared flag outlives it, so the loop can tell and
    // return without touching a member.
    const std::shared_ptr<bool> alive = alive_;
    if (notify) {
        for (uint64_t pair : ended) {
            Deliver(pair, false);
            if (!*alive) return;
        }
    }
    // Erased last, because Deliver looks up both serials here and drops the pair if either is
    // gone. This frees the record.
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

// The nearest body wins, starting with the collider's own object. A Rigidbody without a record, or
// in another backend, is passed over and the walk goes on upward.
Rigidbody* PhysicsBackend::FindBody(Collider& collider) const {
    for (GameObject* go = &collider.gameObject(); go != nullptr; go = go->ParentObject()) {
        Rigidbody* rb = go->GetComponent<Rigidbody>();
        if (rb != nullptr && rb->record_ != nullptr && rb->backend_ == this) return rb;
    }
    return nullptr;
}

void PhysicsBackend::Attach(ColliderRecord& rec) {
    // Must come before BuildShape: it needs the old trigger flag to find the record in
    // staticTriggers_, and the old object must leave the world before its shape is replaced.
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
    // The last argument is the layer number, not a bit mask; GatherSensorPairs reads it back from
    // the proxy as a layer.
    world_->addCollisionObject(object.get(), StaticBits(rec), rec.collider->layer());
    // Asleep, so a body resting on it sleeps too and the pair costs nothing.
    object->setActivationState(ISLAND_SLEEPING);
    rec.object = std::move(object);
    // SyncPoses moves the object only when the transform's version differs from this one.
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
        // UpdateAabbs would otherwise use a pointer to the object freed below.
        std::erase(aabbQueue_, rec.object.get());
        ColliderRecord* last = statics_.back();
        // The last entry fills the gap, so removal needs no search: taking index 1 out of five
        // moves entry 4 to 1 and updates its staticIndex. If the record is itself last, it is
        // written over itself and popped.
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
    // The centre keeps the scale's sign while sizes use its absolute value: centre x 0.5 under
    // scale -2 lands at -1, on the mirrored side.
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
            // The largest axis scale keeps it a sphere: radius 0.5 under scale (1, 2, 3) becomes
            // 1.5.
            const float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
            rec.shape = std::make_unique<btSphereShape>(r);
            rec.volume = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = std::max(std::abs(s.radius) * across, 1e-4f);
            // The full height includes both caps and is at least 2r, so the part between them is
            // never negative. Height 2 with r 0.5 leaves 1; height 0.5 is raised to 1 and leaves
            // 0, a sphere.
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
    // The child index is used as a position in colliders, so that list must keep the order of the
    // compound's children.
    if (child < 0 || child >= static_cast<int>(body->colliders.size())) return nullptr;
    return body->colliders[static_cast<size_t>(child)];
}

}  // namespace eng
