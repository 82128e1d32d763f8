#pragma once
#include "engine/math/Types.h"

namespace eng {

struct Ray {
    Ray() = default;
    // The direction is normalised here so distances along the ray are metres.
    Ray(const Vec3& origin, const Vec3& direction);

    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
