/*
 * Pins down the vector helpers where their results change kind: at thresholds, clamps, zero-length
 * inputs and signs. The tests work on local values and constants only, so they share no state and
 * can run in any order. Exact equality is used where an input or a whole-number result must come
 * back unchanged, and Near or a float comparison where rounding is expected. The angle test also
 * feeds a result through Rotation::Euler, which ties the sign of an angle to the direction of yaw.
 */
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Rotation.h"
#include "tests/engine/math/MathExpect.h"

namespace eng {
namespace {

using test::Near;

TEST(Vector, EqualityThresholdIsSquaredDistanceOneE10) {
    const Vec3 base(1, 2, 3);
    EXPECT_TRUE(Vector::Equal(base, base + Vec3(0.9e-5f, 0, 0)));   // 8.1e-11
    EXPECT_FALSE(Vector::Equal(base, base + Vec3(1.1e-5f, 0, 0)));  // 1.21e-10
    EXPECT_TRUE(Vector::Equal(base, base + Vec3(0.5e-5f, 0.5e-5f, 0.5e-5f)));    // 7.5e-11
    // Each axis is off by less than 1e-5, but the three squares add up past the threshold, so a
    // per-axis comparison would fail here.
    EXPECT_FALSE(Vector::Equal(base, base + Vec3(0.65e-5f, 0.65e-5f, 0.65e-5f)));  // 1.27e-10
    EXPECT_TRUE(Vector::Equal(Vec2(1, 2), Vec2(1, 2.000009f)));
    EXPECT_FALSE(Vector::Equal(Vec2(1, 2), Vec2(1, 2.000012f)));
}

TEST(Vector, LerpClampsButUnclampedExtrapolates) {
    const Vec3 a(1, 0, -2), b(3, 4, 2);
    EXPECT_EQ(Vector::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector::Lerp(a, b, -1), a);
    EXPECT_TRUE(Near(Vector::Lerp(a, b, 0.5f), Vec3(2, 2, 0)));
    // At t = 2 the x value is 1 + 2 * (3 - 1) = 5, one full a-to-b step beyond b.
    EXPECT_TRUE(Near(Vector::LerpUnclamped(a, b, 2), Vec3(5, 8, 6)));
    EXPECT_TRUE(Near(Vector::LerpUnclamped(a, b, -1), Vec3(-1, -4, -6)));
    EXPECT_EQ(Vector::Lerp(Vec2(0, 0), Vec2(2, 4), 5), Vec2(2, 4));
    EXPECT_EQ(Vector::Lerp(Vec2(0, 0), Vec2(2, 4), 0.5f), Vec2(1, 2));
}

TEST(Vector, MoveTowardsNeverOvershoots) {
    const Vec3 target(3, 0, 4);  // 5 away from the origin
    Vec3 p = Vector::Zero;
    float lastDistance = Vector::Distance(p, target);
    // Seven full steps cover 4.9 of the 5 units and the eighth is cut to the last 0.1; the other
    // twelve check that the point then stays put.
    for (int i = 0; i < 20; ++i) {
        p = Vector::MoveTowards(p, target, 0.7f);
        float d = Vector::Distance(p, target);
        EXPECT_LE(d, lastDistance);
        // This dot product turns negative as soon as p lies beyond the target on the line from the
        // origin.
        EXPECT_GE(glm::dot(target - p, target), 0.0f) << "passed the target at step " << i;
        lastDistance = d;
    }
    EXPECT_EQ(p, target);

    EXPECT_TRUE(Near(Vector::MoveTowards(Vector::Zero, target, 1), Vec3(0.6f, 0, 0.8f)));
    EXPECT_EQ(Vector::MoveTowards(Vector::Zero, target, 5), target);
    EXPECT_EQ(Vector::MoveTowards(target, target, 1), target);
    EXPECT_TRUE(Near(Vector::MoveTowards(Vector::Zero, target, -1), Vec3(-0.6f, 0, -0.8f)));
    // Moving away is never cut short by being close.
    EXPECT_TRUE(Near(Vector::MoveTowards(Vector::Zero, Vec3(0, 0, 0.5f), -1), Vec3(0, 0, -1)));
    EXPECT_EQ(Vector::MoveTowards(Vec2(0, 0), Vec2(0, 2), 3), Vec2(0, 2));
    EXPECT_TRUE(Vector::Equal(Vector::MoveTowards(Vec2(0, 0), Vec2(0, 2), 0.5f), Vec2(0, 0.5f)));
}

TEST(Vector, AnglesFollowTheYawConvention) {
    EXPECT_FLOAT_EQ(Vector::Angle(Vector::Forward, Vector::Right), 90);
    EXPECT_FLOAT_EQ(Vector::Angle(Vector::Forward, Vector::Back), 180);
    // A zero vector has no direction, so the angle is defined as 0 instead of becoming NaN.
    EXPECT_EQ(Vector::Angle(Vector::Zero, Vector::Right), 0);
    // A tiny angle that acos(dot) would round to zero.
    EXPECT_NEAR(Vector::Angle(Vector::Forward, Vec3(1e-4f, 0, 1)), 1e-4f * 57.29578f, 1e-7f);

    // Turning right about +Y is positive, as yaw is.
    float signedAngle = Vector::SignedAngle(Vector::Forward, Vector::Right, Vector::Up);
    EXPECT_FLOAT_EQ(signedAngle, 90);
    EXPECT_TRUE(Near(Rotation::Euler(0, signedAngle, 0) * Vector::Forward, Vector::Right));
    EXPECT_FLOAT_EQ(Vector::SignedAngle(Vector::Forward, Vector::Left, Vector::Up), -90);
}

TEST(Vector, LengthHelpers) {
    EXPECT_EQ(Vector::Normalized(Vector::Zero), Vector::Zero);
    // The squared length is 1e-16, which a coarse zero check would wrongly treat as no direction.
    EXPECT_TRUE(Near(Vector::Normalized(Vec3(0, 0, 1e-8f)), Vector::Forward));
    EXPECT_TRUE(Near(Vector::Normalized(Vec3(3, 0, 4)), Vec3(0.6f, 0, 0.8f)));
    EXPECT_TRUE(Near(Vector::ClampMagnitude(Vec3(3, 0, 4), 2.5f), Vec3(1.5f, 0, 2)));
    EXPECT_EQ(Vector::ClampMagnitude(Vec3(3, 0, 4), 6), Vec3(3, 0, 4));
    // The normal has length 2, so the projection must divide by its squared length: 10 / 4 * 2
    // removes exactly the 5.
    EXPECT_TRUE(Near(Vector::ProjectOnPlane(Vec3(1, 5, 2), Vec3(0, 2, 0)), Vec3(1, 0, 2)));
    EXPECT_EQ(Vector::ProjectOnPlane(Vec3(1, 5, 2), Vector::Zero), Vec3(1, 5, 2));
    EXPECT_FLOAT_EQ(Vector::Distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5);
    EXPECT_FLOAT_EQ(Vector::SqrMagnitude(Vec3(1, 2, 2)), 9);
    EXPECT_EQ(Vector::Scale(Vec3(1, 2, 3), Vec3(2, -1, 0)), Vec3(2, -2, 0));
}

}  // namespace
}  // namespace eng
