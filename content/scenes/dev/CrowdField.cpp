#include "content/scenes/dev/CrowdField.h"

#include "engine/core/Random.h"

#include <array>
#include <cmath>

namespace vorn {
namespace {

// A few pillars and walls spread over the field, so paths bend around them and
// some shots are blocked; none closes a passage.
constexpr std::array<CrowdObstacle, 6> kObstacles = {{
    {{-10, 0, -8}, {3, 2, 3}},
    {{8, 0, -12}, {4, 2, 2}},
    {{12, 0, 6}, {2, 2, 5}},
    {{-6, 0, 10}, {5, 2, 2}},
    {{0, 0, 0}, {2, 3, 2}},
    {{-17, 0, 0}, {2, 2, 6}},
}};

}  // namespace

std::span<const CrowdObstacle> CrowdField::Obstacles() { return kObstacles; }

eng::Vec3 CrowdField::RandomPoint() {
    const float x = eng::Random::Float(-kRunHalfSize, kRunHalfSize);
    const float z = eng::Random::Float(-kRunHalfSize, kRunHalfSize);
    return {x, 0, z};
}

eng::Vec3 CrowdField::RandomFreePoint(float clearance) {
    eng::Vec3 point = RandomPoint();
    // The obstacles cover a few percent of the field: a handful of draws at most.
    for (int tries = 0; tries < 32 && Blocked(point, clearance); ++tries) point = RandomPoint();
    return point;
}

bool CrowdField::Blocked(const eng::Vec3& point, float clearance) {
    for (const CrowdObstacle& o : kObstacles) {
        if (std::fabs(point.x - o.centre.x) < o.size.x / 2 + clearance &&
            std::fabs(point.z - o.centre.z) < o.size.z / 2 + clearance) {
            return true;
        }
    }
    return false;
}

}  // namespace vorn
