// Sampling a polyline by the fraction of its length.
#include "engine/tween/TweenPath.h"

#include <gtest/gtest.h>

#include <glm/gtx/io.hpp>

namespace {

using eng::TweenPath;
using eng::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f) << actual << " vs " << expected;
}

TEST(TweenPath, MovesAtConstantSpeedOverUnevenSegments) {
    // 3 m along X, then 4 m along Y: the first segment takes 3/7 of the way.
    const TweenPath path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    EXPECT_FLOAT_EQ(path.length(), 7.0f);
    struct Case {
        float fraction;
        Vec3 expected;
    };
    // At 0.5 the point is 3.5 m along: 3 m on the first segment and 0.5 m up the second. Fractions
    // outside the range run on past the ends instead of clamping, as overshooting eases need: 1.1
    // is 7.7 m, so y is 4 + 0.7.
    for (const Case& c : {Case{0.2f, {1.4f, 0, 0}}, Case{3.0f / 7.0f, {3, 0, 0}}, Case{0.5f, {3, 0.5f, 0}},
                          Case{-0.1f, {-0.7f, 0, 0}}, Case{1.1f, {3, 4.7f, 0}}}) {
        SCOPED_TRACE(c.fraction);
        ExpectNear(path.At(c.fraction), c.expected);
    }
    EXPECT_EQ(path.At(0.0f), Vec3(0, 0, 0));
    EXPECT_EQ(path.At(1.0f), Vec3(3, 4, 0));
}

// A repeated point makes a segment of no length and no direction. Past the end, the path must go
// on along the last real segment, to 2.2.
TEST(TweenPath, RepeatedAndSinglePointsAreHarmless) {
    const TweenPath repeated({{1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {2, 1, 1}});
    EXPECT_FLOAT_EQ(repeated.length(), 1.0f);
    ExpectNear(repeated.At(0.5f), {1.5f, 1, 1});
    ExpectNear(repeated.At(1.2f), {2.2f, 1, 1});

    const TweenPath single({{5, 6, 7}});
    // A single point is the answer for any fraction, and an empty path gives the origin.
    EXPECT_EQ(single.At(0.3f), Vec3(5, 6, 7));
    EXPECT_EQ(TweenPath({}).At(0.5f), Vec3(0, 0, 0));
}

}  // namespace
