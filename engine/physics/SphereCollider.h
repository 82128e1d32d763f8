/*
 * A collider defined by a radius around its centre, 0.5 until it is set.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
