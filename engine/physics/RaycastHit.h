#pragma once
// What a ray hit. The pointers are valid for the current call only: keep an
// eng::Ref<Collider> if the hit must outlive it.
#include "engine/math/Types.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any

    Transform* transform() const;
};

}  // namespace eng
