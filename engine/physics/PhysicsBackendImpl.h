#pragma once
// Private to engine/physics's PhysicsBackend*.cpp: what they share beyond PhysicsBackend.h.
#include "engine/physics/PhysicsBackend.h"

namespace eng {

inline constexpr float kPi = 3.14159265358979f;

// What the pair filter needs to know about one side. It is packed into the
// broadphase proxy (group = these bits, mask = the layer) when the object joins
// the world, so the filter, which runs for every overlap of bounds, reads
// nothing else.
enum SideBit : int { kBody = 1, kDynamic = 2, kTrigger = 4, kSolid = 8, kSensor = 16 };

inline int StaticBits(const ColliderRecord& rec) { return rec.trigger ? kTrigger : kSolid; }

inline int BodyBits(const BodyRecord& rec) {
    return kBody | (rec.kinematic ? 0 : kDynamic) | (rec.hasTrigger ? kTrigger : 0) | (rec.hasSolid ? kSolid : 0) |
           (rec.sensor ? kSensor : 0);
}

}  // namespace eng
