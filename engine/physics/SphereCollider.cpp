/*
 * Describes a sphere to the physics side, building the ColliderShape afresh from the current
 * centre and radius.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

}  // namespace eng
