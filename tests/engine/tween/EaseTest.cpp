// Easing curves: exact ends, known midpoints, and the shape of the overshooting ones.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using eng::Ease;

// Listed by hand: a new curve gets its ends checked only once it is added here.
const std::vector<Ease> kAll = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                                Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                                Ease::OutSine,   Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                                Ease::InOutBack, Ease::OutBounce, Ease::InExpo,     Ease::OutExpo};

// Curves that only ever move forwards and stay inside [0, 1].
const std::vector<Ease> kMonotonic = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                                      Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                                      Ease::OutSine, Ease::InOutSine, Ease::InExpo,     Ease::OutExpo};

// Highest value over 1001 evenly spaced samples. The search starts at 0, so a dip below zero does
// not show in the result.
float Peak(Ease ease, float overshoot) {
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, eng::Evaluate(ease, i / 1000.0f, overshoot));
    return peak;
}

// The comparison is exact on purpose. A bare exponential 2^(10(t-1)) would give 1/1024 at t = 0
// instead of 0, so such a curve needs its ends handled apart.
TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(eng::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(eng::Evaluate(ease, 1.0f), 1.0f);
        // Times outside the range clamp, so a late frame cannot overshoot the end.
        EXPECT_EQ(eng::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(eng::Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The sine and the cosine of 45 degrees, which is where the sine curves stand at half time.
    const float halfSqrt2 = std::sqrt(2.0f) / 2;
    // Worked from the usual formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it
    // mirrors to 1 - 0.125. InBack at 0.5 is about -0.088, so it is still behind its start.
    // OutBounce at 0.5 is 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625. InExpo at 0.5 is 2^-5.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - halfSqrt2},
        {Ease::OutSine, 0.5f, halfSqrt2},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1 - (2.70158f * 0.125f - 1.70158f * 0.25f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first hop touches the ground
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

// The Back curves and OutBounce are left out, since they turn back on the way. Equal neighbours
// are allowed, and starting from 0 also rules out negative values. The asserts stop at the first
// bad step instead of reporting up to 200 of them.
TEST(Ease, PlainCurvesNeverGoBackOrLeaveTheRange) {
    for (Ease ease : kMonotonic) {
        float previous = 0;
        for (int i = 1; i <= 200; ++i) {
            const float v = eng::Evaluate(ease, i / 200.0f);
            ASSERT_GE(v, previous) << static_cast<int>(ease) << " at step " << i;
            ASSERT_LE(v, 1.0f) << static_cast<int>(ease) << " at step " << i;
            previous = v;
        }
    }
}

// The peak is about 1.10 for an overshoot of 1.70158, 1.25 for 3 and 1.01 for 0.5, which leaves
// room around the limits below.
TEST(Ease, OutBackOvershootsMoreWithALargerOvershoot) {
    const float standard = Peak(Ease::OutBack, eng::kDefaultOvershoot);
    EXPECT_GT(standard, 1.05f);
    EXPECT_GT(Peak(Ease::OutBack, 3.0f), standard + 0.05f);
    EXPECT_LT(Peak(Ease::OutBack, 0.5f), standard);
    // Without overshoot it is an ordinary out-curve.
    EXPECT_LE(Peak(Ease::OutBack, 0.0f), 1.0f);
    // InBack pulls back below zero before it goes.
    EXPECT_LT(eng::Evaluate(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
