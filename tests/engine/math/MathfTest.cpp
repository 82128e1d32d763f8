/*
 * Pins down the scalar helpers at the inputs where they are easiest to get wrong: parameters
 * outside 0 to 1, ranges of zero length, angles on either side of 0/360 and values that round up
 * to a limit. Exact comparison marks results that must equal a value with no rounding, such as a
 * clamped end; FLOAT_EQ allows for rounding.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

// a, b and c are the arguments in order; for functions of two arguments c is 0 and unused.
struct Case3 {
    float a, b, c, expected;
};

TEST(Mathf, LerpsClampTheirParameter) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 6, 0.25f), 3);
    EXPECT_EQ(Mathf::Lerp(2, 6, 3), 6);
    EXPECT_EQ(Mathf::Lerp(2, 6, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 6, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 6, -1), -2);
    EXPECT_EQ(Mathf::Lerp(0.1f, 0.7f, 1), 0.7f);  // ends are exact, not a + (b - a)
    // Lerping a value toward itself keeps it, whatever the step (a count-up easing onto its goal relies on it).
    for (const float a : {53.9f, 0.1f, -7.3f, 1e6f}) {
        for (const float t : {0.03f, 0.3f, 0.77f}) EXPECT_EQ(Mathf::Lerp(a, a, t), a) << a << " at " << t;
    }

    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 6, 3), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2, 6, 10), 1);
    EXPECT_EQ(Mathf::InverseLerp(2, 6, -10), 0);
    EXPECT_EQ(Mathf::InverseLerp(4, 4, 4), 0);

    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    EXPECT_LT(Mathf::SmoothStep(0, 10, 0.1f), 1);  // eases in
}

TEST(Mathf, LerpAngleTakesTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(Mathf::LerpAngle(350, 10, 0.5f), 360), 0);
    // The short way from 10 to 350 is -20 degrees, so a quarter of it gives 5.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.25f), 5);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 90, 4), 90);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    const std::vector<Case3> cases = {
        {0, 10, 3, 3},   {0, 10, 10, 10}, {0, 10, 50, 10}, {10, 0, 4, 6},
        {5, 5, 1, 5},    {0, 10, -2, -2},  // a negative step moves away
        {-3, -8, 100, -8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::MoveTowards(c.a, c.b, c.c), c.expected) << c.a << " -> " << c.b << " by " << c.c;
    }
    float v = 0;
    // 0.3, 0.6, 0.9, then exactly 1: the fourth step is cut to the goal and later ones stay there.
    for (int i = 0; i < 10; ++i) {
        v = Mathf::MoveTowards(v, 1, 0.3f);
        EXPECT_LE(v, 1);
    }
    EXPECT_EQ(v, 1);
}

// Results count on from the start angle and aren't wrapped, so 10 towards 350 by 15 ends at -5,
// not 355. A step longer than the gap returns the target as given: 350 by 30 gives 10, not 370.
TEST(Mathf, MoveTowardsAngleCrossesZero) {
    const std::vector<Case3> cases = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 15, -5}, {0, 90, 90, 90}, {0, 270, 10, -10},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(c.a, c.b, c.c), c.expected) << c.a << " -> " << c.b;
    }
}

// A half turn has one answer: the range excludes -180, so going from 0 to -180 also reads as +180.
TEST(Mathf, DeltaAngleIsInHalfOpenRange) {
    const std::vector<Case3> cases = {
        {0, 180, 0, 180},   {0, -180, 0, 180},   {0, 540, 0, 180},  {180, 0, 0, 180},   {0, 181, 0, -179},
        {0, -179.5f, 0, -179.5f}, {10, 370, 0, 0}, {720, 0, 0, 0}, {350, 10, 0, 20}, {10, 350, 0, -20},
    };
    for (const auto& c : cases) {
        float d = Mathf::DeltaAngle(c.a, c.b);
        EXPECT_FLOAT_EQ(d, c.expected) << c.a << " -> " << c.b;
        EXPECT_TRUE(d > -180 && d <= 180);
    }
}

TEST(Mathf, RepeatStaysBelowLength) {
    const std::vector<Case3> cases = {
        {-1, 360, 0, 359}, {360, 360, 0, 0}, {-360, 360, 0, 0}, {725, 360, 0, 5},
        {5.5f, 2, 0, 1.5f}, {-0.5f, 2, 0, 1.5f}, {0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        float r = Mathf::Repeat(c.a, c.b);
        EXPECT_FLOAT_EQ(r, c.expected) << c.a << " mod " << c.b;
        // FLOAT_EQ takes -0 for 0, so the sign needs its own check; -360 mod 360 is a case where
        // it could turn up.
        EXPECT_FALSE(std::signbit(r)) << c.a << " mod " << c.b;
    }
    // Rounds to the length itself unless handled.
    for (float t : {-1e-8f, -1e-6f, -2.5e-5f}) {
        // Floats just below 360 are about 3e-5 apart, so adding 360 to -1e-8 gives 360 itself,
        // which is outside the range.
        float r = Mathf::Repeat(t, 360);
        EXPECT_GE(r, 0) << t;
        EXPECT_LT(r, 360) << t;
    }
    EXPECT_EQ(Mathf::Repeat(3, 0), 0);
}

// The pattern repeats after twice the length: with length 2, 5 wraps to 1, and -1 wraps to 3,
// which folds back to 1.
TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    const std::vector<Case3> cases = {
        {0, 2, 0, 0}, {1.5f, 2, 0, 1.5f}, {3, 2, 0, 1}, {4, 2, 0, 0}, {5, 2, 0, 1}, {-1, 2, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected) << c.a;
    }
}

TEST(Mathf, SmallHelpers) {
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0);
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

}  // namespace
}  // namespace eng
