/*
 * Holds a capsule's dimensions and describes them as a ColliderShape; each setter ends in
 * ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace eng {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    // A radius of 1.5 with height 2 yields 3, a sphere; `height_` itself stays 2.
    s.height = std::max(height_, 2.0f * radius_);
    s.direction = direction_;
    return s;
}

}  // namespace eng
