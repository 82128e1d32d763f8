/*
 * Ties a collider to the physics backend of its scene and answers questions about its body and
 * extent. OnEnable registers it; after that `backend_` and `record_` are the link, and changes are
 * forwarded only while `backend_` is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace eng {

Collider::~Collider() {
    // The subclass part is already destroyed here, so its shape() can no longer be called.
    if (backend_ != nullptr) backend_->RemoveCollider(*this, false);
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject().scene()).backend().AddCollider(*this); }

void Collider::OnDisable() {
    if (backend_ != nullptr) backend_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (backend_ != nullptr) backend_->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetContactFilter(ContactFilter filter) {
    if (contactFilter_ == filter) return;
    contactFilter_ = filter;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

int Collider::layer() const { return gameObject().layer(); }
const std::string& Collider::tag() const { return gameObject().tag(); }

Rigidbody* Collider::attachedRigidbody() const {
    // A settled record answers directly, and without a body it means static. A pending or absent
    // record falls back to searching the hierarchy.
    if (record_ != nullptr) {
        if (record_->body != nullptr && !record_->pending) return record_->body->rigidbody;
        if (!record_->pending) return nullptr;
    }
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const ColliderShape s = shape();
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const glm::mat3 rotation = glm::mat3_cast(t.rotation());
    // Absolute entries add up each axis's reach: a box with half sizes of 1 turned 45 degrees
    // about y reaches 1.414 in x and z.
    const glm::mat3 absRotation(glm::abs(rotation[0]), glm::abs(rotation[1]), glm::abs(rotation[2]));
    Bounds b;
    b.center = t.TransformPoint(s.center);
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            b.extents = absRotation * (glm::abs(s.size) * scale * 0.5f);
            break;
        case ColliderShape::Kind::Sphere:
            b.extents = Vec3(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}));
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float r = std::abs(s.radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            // Half the straight part between the caps: height 2 and radius 0.5 give 0.5. It stops
            // at 0, leaving a sphere.
            const float half = std::max(std::abs(s.height) * scale[axis] * 0.5f - r, 0.0f);
            b.extents = glm::abs(rotation[axis]) * half + Vec3(r);
            break;
        }
    }
    return b;
}

}  // namespace eng
