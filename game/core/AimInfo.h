#pragma once
// What an aim or shot ray hit.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/core/IDamagable.h"

namespace eng {
class Collider;
}

namespace vorn {

struct AimInfo {
    eng::Vec3 damagePos{0.0f};
    // Its forward axis is the hit surface's normal for aim hits; impact effects are oriented by it.
    eng::Quat damageRotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Ref<IDamagable> target;
    // A collider tagged Tags::Head marks a headshot. Reading it needs the physics collider header.
    eng::Ref<eng::Collider> collider;
    // The hit belongs to the player's own character.
    bool isPlayer = false;
};

}  // namespace vorn
