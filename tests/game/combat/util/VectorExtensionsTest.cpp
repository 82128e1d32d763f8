// Random values from ranges: every draw inside its range, per component, and both ends reachable in spread.
#include "game/combat/util/VectorExtensions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using eng::Vec2;
using eng::Vec3;

namespace vorn::test {
namespace {

constexpr int kDraws = 2000;

TEST(VectorExtensions, RandomBetweenDrawsEachComponentFromItsOwnRange) {
    TestWorld world(7);
    struct Case {
        Vec3 min, max;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {1, 1, 1}},
        {{-5, 10, 0.5f}, {-4, 20, 0.5f}},  // a degenerate z range
        {{2, -1, 3}, {1, -3, 3}},          // reversed ends still bound the draw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "min " << c.min.x << "," << c.min.y << "," << c.min.z);
        Vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < kDraws; ++i) {
            const Vec3 v = VectorExtensions::RandomBetween(c.min, c.max);
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        for (int axis = 0; axis < 3; ++axis) {
            const float a = std::min(c.min[axis], c.max[axis]);
            const float b = std::max(c.min[axis], c.max[axis]);
            EXPECT_GE(lo[axis], a) << "axis " << axis;
            EXPECT_LE(hi[axis], b) << "axis " << axis;
            // The draws cover the range rather than sticking to one value.
            EXPECT_GE(hi[axis] - lo[axis], (b - a) * 0.9f) << "axis " << axis;
        }
    }
}

TEST(VectorExtensions, GetRandomStaysInsideTheRange) {
    TestWorld world(11);
    for (const Vec2 range : {Vec2(0.5f, 2.0f), Vec2(-3, -1), Vec2(4, 4), Vec2(1, 0)}) {
        const float a = std::min(range.x, range.y), b = std::max(range.x, range.y);
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < kDraws; ++i) {
            const float v = VectorExtensions::GetRandom(range);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, a) << range.x << ".." << range.y;
        EXPECT_LE(hi, b) << range.x << ".." << range.y;
        EXPECT_GE(hi - lo, (b - a) * 0.9f) << range.x << ".." << range.y;
    }
}

}  // namespace
}  // namespace vorn::test
