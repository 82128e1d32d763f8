/*
 * A box-shaped collider whose `size_` holds full edge lengths, before the object's scale.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    Vec3 size() const { return size_; }
    void SetSize(const Vec3& size);

    ColliderShape shape() const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace eng
