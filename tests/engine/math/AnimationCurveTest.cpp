/*
 * Checks keyframe curves: Hermite blending between neighbouring keys, holding the end values
 * outside them, keeping keys sorted, and the ready-made shapes. Keys are written as time, value,
 * in tangent, out tangent, and tangents left out count as flat. The vector curve evaluates one
 * scalar curve per axis, so its expected values come from the same formulas as the scalar tests.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/AnimationCurveVector3.h"
#include "tests/engine/math/MathExpect.h"

namespace eng {
namespace {

TEST(AnimationCurve, HermiteUsesLeftOutAndRightInTangents) {
    struct Case {
        float out0, in1, expectedMid;
    };
    // Over [0, 2] from 0 to 10 the midpoint is 5 + (out0 - in1) * dt / 8.
    const std::vector<Case> cases = {{0, 0, 5}, {4, 0, 6}, {0, 4, 4}, {5, 5, 5}, {-8, 8, 1}};
    for (const auto& c : cases) {
        // The unused tangents are set wild so that reading the wrong one shows.
        AnimationCurve curve({{0, 0, 100, c.out0}, {2, 10, c.in1, -100}});
        // With out0 = -8 and in1 = 8 over dt = 2 the bend is -16 * 2 / 8 = -4, so the midpoint
        // drops from 5 to 1.
        EXPECT_FLOAT_EQ(curve.Evaluate(1), c.expectedMid) << c.out0 << ", " << c.in1;
        EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
        EXPECT_FLOAT_EQ(curve.Evaluate(2), 10);
    }
}

TEST(AnimationCurve, PicksTheSegmentAroundT) {
    AnimationCurve curve({{0, 0}, {1, 10}, {3, -2}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 4);   // flat tangents: midpoint of 10 and -2
    // A quarter of the way from 1 to 3, flat tangents give 3 * 0.25^2 - 2 * 0.25^3 = 0.15625 of
    // the change of -12, hence 8.125.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 10 - 12 * 0.15625f);
}

TEST(AnimationCurve, ClampsOutsideItsKeys) {
    // The tangents facing the segment are steep, so running on along it beyond either key would
    // not give the flat 3 and 5.
    AnimationCurve curve({{1, 3, 0, 7}, {2, 5, 7, 0}});
    EXPECT_EQ(curve.Evaluate(-100), 3);
    EXPECT_EQ(curve.Evaluate(0.999f), 3);
    EXPECT_EQ(curve.Evaluate(2.001f), 5);
    EXPECT_EQ(curve.Evaluate(1e9f), 5);

    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    AnimationCurve single({{4, 2.5f, 9, 9}});
    for (float t : {-1.0f, 4.0f, 10.0f}) {
        EXPECT_EQ(single.Evaluate(t), 2.5f) << t;
    }
}

TEST(AnimationCurve, KeysStaySortedByTime) {
    AnimationCurve curve({{2, 20}, {0, 0}, {1, 10}});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.keys()[2].time, 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5);

    // AddKey returns the index in sorted order: 1.5 goes between 1 and 2. The key then added at -1
    // shifts the others up, so the key at 1 is found at index 2.
    EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
    EXPECT_EQ(curve.AddKey(-1, -10), 0);
    EXPECT_EQ(curve.AddKey(Keyframe{1, 11}), 2);  // replaces the key at t = 1
    ASSERT_EQ(curve.keys().size(), 5u);
    EXPECT_EQ(curve.Evaluate(1), 11);
    for (size_t i = 1; i < curve.keys().size(); ++i) {
        EXPECT_LT(curve.keys()[i - 1].time, curve.keys()[i].time);
    }
    EXPECT_EQ(curve.StartTime(), -1);
    EXPECT_EQ(curve.EndTime(), 2);
    EXPECT_EQ(curve.Duration(), 3);
}

TEST(AnimationCurve, Helpers) {
    AnimationCurve linear = AnimationCurve::Linear(1, 2, 5, 10);  // slope 2
    for (float t : {1.0f, 1.5f, 2.0f, 3.3f, 4.9f, 5.0f}) {
        EXPECT_NEAR(linear.Evaluate(t), 2 + 2 * (t - 1), 1e-5f) << t;
    }
    // Both tangents equal the slope, (10 - 2) / (5 - 1) = 2, which makes the Hermite curve a
    // straight line.
    EXPECT_EQ(linear.keys()[0].outTangent, 2);
    EXPECT_EQ(linear.keys()[1].inTangent, 2);
    EXPECT_EQ(linear.Duration(), 4);

    AnimationCurve constant = AnimationCurve::Constant(0, 3, 7);
    for (float t : {-1.0f, 0.0f, 1.2f, 3.0f, 8.0f}) {
        EXPECT_EQ(constant.Evaluate(t), 7) << t;
    }
    EXPECT_EQ(constant.Duration(), 3);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 10);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 1.5625f);  // slower than linear at the start
    EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 8.4375f);

    // Zero-length helpers give a step, not a division by zero.
    AnimationCurve step = AnimationCurve::Linear(2, 1, 2, 9);
    EXPECT_EQ(step.Evaluate(1), 1);
    EXPECT_EQ(step.Evaluate(3), 9);
    EXPECT_EQ(step.Duration(), 0);
    EXPECT_EQ(AnimationCurve().Duration(), 0);
}

TEST(AnimationCurveVector3, EvaluatesEachAxisAndSpansTheLongest) {
    AnimationCurveVector3 curve(AnimationCurve::Linear(0, 0, 2, 4), AnimationCurve::Constant(0, 1, 3),
                                AnimationCurve::EaseInOut(0, 10, 4, 0));
    // z has covered a quarter of its span, so it has eased down by 1.5625 to 8.4375, while x is
    // halfway to 4.
    EXPECT_TRUE(test::Near(curve.Evaluate(1), Vec3(2, 3, 10 - 10 * 0.15625f)));
    EXPECT_TRUE(test::Near(curve.Evaluate(2), Vec3(4, 3, 5)));
    EXPECT_TRUE(test::Near(curve.Evaluate(10), Vec3(4, 3, 0)));
    EXPECT_TRUE(test::Near(curve.Evaluate(-1), Vec3(0, 3, 10)));
    EXPECT_EQ(curve.Duration(), 4);

    curve.y = AnimationCurve::Linear(-1, 0, 5, 6);
    // y now runs from -1 to 5, so its length of 6 exceeds z's 4.
    EXPECT_EQ(curve.Duration(), 6);
    EXPECT_TRUE(test::Near(curve.Evaluate(0), Vec3(0, 1, 10)));
    EXPECT_TRUE(test::Near(AnimationCurveVector3().Evaluate(1), Vec3(0)));
}

}  // namespace
}  // namespace eng
