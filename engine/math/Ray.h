#pragma once
// A half-line in world space: what cameras cast through a screen point and
// what physics ray casts take.
#include "engine/math/Types.h"

#include <glm/geometric.hpp>

namespace eng {

struct Ray {
    Ray() = default;
    // The direction is normalised here so distances along the ray are metres.
    Ray(const Vec3& o, const Vec3& d) : origin(o) {
        const float length = glm::length(d);
        direction = length > 0 ? d / length : Vec3(0, 0, 1);
    }

    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
