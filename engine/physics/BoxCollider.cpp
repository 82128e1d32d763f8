/*
 * Keeps the box size, reports each change through ShapeChanged and describes the shape before
 * scale.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

}  // namespace eng
