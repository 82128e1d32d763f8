#pragma once
// The crowd scene's ground plan: a square field around the origin with a few
// box obstacles standing on it, and random points on it.
//
// The field grows with the crowd (its area in proportion to the count, 50 x 50 m
// for 456), so every crowd runs at the same density: what a runner costs
// (neighbours its agent steers around, corpses its body falls onto) is then the
// same in a small crowd as in a large one, and the stress figures of different
// sizes compare. The obstacles scale with the ground, so paths bend alike.
#include "engine/math/Types.h"

#include <array>
#include <span>

namespace vorn {

struct CrowdObstacle {
    eng::Vec3 centre;  // on the ground
    eng::Vec3 size;
};

class CrowdField {
public:
    static constexpr int kReferenceCount = 456;
    static constexpr float kReferenceHalfSize = 25;  // 50 x 50 m for the reference crowd
    // Smaller fields would narrow the passages between obstacles below a runner's width.
    static constexpr float kMinHalfSize = 7.5f;
    static constexpr float kRunMarginShare = 0.12f;  // destinations keep this share of the half size off the edge
    static constexpr int kObstacleCount = 6;

    explicit CrowdField(int count = kReferenceCount);

    // Lengths across the ground relative to the reference field.
    float scale() const { return scale_; }
    float halfSize() const { return kReferenceHalfSize * scale_; }
    float runHalfSize() const { return halfSize() * (1 - kRunMarginShare); }

    std::span<const CrowdObstacle> Obstacles() const { return obstacles_; }
    // A point on the ground within the running area, drawn with eng::Random.
    eng::Vec3 RandomPoint() const;
    // As RandomPoint, but at least `clearance` from every obstacle.
    eng::Vec3 RandomFreePoint(float clearance = 1) const;
    bool Blocked(const eng::Vec3& point, float clearance) const;

private:
    float scale_ = 1;
    std::array<CrowdObstacle, kObstacleCount> obstacles_{};
};

}  // namespace vorn
