#include "content/scenes/dev/CrowdField.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace vorn {
namespace {

// A few pillars and walls spread over the reference field, so paths bend
// around them and some shots are blocked; none closes a passage.
constexpr std::array<CrowdObstacle, CrowdField::kObstacleCount> kReferenceObstacles = {{
    {{-10, 0, -8}, {3, 2, 3}},
    {{8, 0, -12}, {4, 2, 2}},
    {{12, 0, 6}, {2, 2, 5}},
    {{-6, 0, 10}, {5, 2, 2}},
    {{0, 0, 0}, {2, 3, 2}},
    {{-17, 0, 0}, {2, 2, 6}},
}};

}  // namespace

CrowdField::CrowdField(int count) {
    const float share = static_cast<float>(std::max(count, 1)) / static_cast<float>(kReferenceCount);
    scale_ = std::max(std::sqrt(share), kMinHalfSize / kReferenceHalfSize);
    // Across the ground only: the obstacles keep their height, so they still stop shots.
    const eng::Vec3 across(scale_, 1, scale_);
    for (size_t i = 0; i < obstacles_.size(); ++i) {
        obstacles_[i] = {kReferenceObstacles[i].centre * across, kReferenceObstacles[i].size * across};
    }
}

eng::Vec3 CrowdField::RandomPoint() const {
    const float x = eng::Random::Float(-runHalfSize(), runHalfSize());
    const float z = eng::Random::Float(-runHalfSize(), runHalfSize());
    return {x, 0, z};
}

eng::Vec3 CrowdField::RandomFreePoint(float clearance) const {
    eng::Vec3 point = RandomPoint();
    // The obstacles cover a few percent of the field: a handful of draws at most.
    for (int tries = 0; tries < 32 && Blocked(point, clearance); ++tries) point = RandomPoint();
    return point;
}

bool CrowdField::Blocked(const eng::Vec3& point, float clearance) const {
    for (const CrowdObstacle& o : obstacles_) {
        if (std::fabs(point.x - o.centre.x) < o.size.x / 2 + clearance &&
            std::fabs(point.z - o.centre.z) < o.size.z / 2 + clearance) {
            return true;
        }
    }
    return false;
}

}  // namespace vorn
