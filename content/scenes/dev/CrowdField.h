#pragma once
// The crowd scene's ground plan: a square field around the origin with a few
// box obstacles standing on it, and random points on it.
#include "engine/math/Types.h"

#include <span>

namespace vorn {

struct CrowdObstacle {
    eng::Vec3 centre;  // on the ground
    eng::Vec3 size;
};

class CrowdField {
public:
    static constexpr float kHalfSize = 25;     // the field is 50 x 50 m
    static constexpr float kRunHalfSize = 22;  // destinations keep off its edge

    static std::span<const CrowdObstacle> Obstacles();
    // A point on the ground within the running area, drawn with eng::Random.
    static eng::Vec3 RandomPoint();
    // As RandomPoint, but at least `clearance` from every obstacle.
    static eng::Vec3 RandomFreePoint(float clearance = 1);
    static bool Blocked(const eng::Vec3& point, float clearance);
};

}  // namespace vorn
