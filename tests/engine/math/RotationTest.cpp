/*
 * Checks the quaternion helpers against fixed conventions: angles in degrees, +Z forward, +Y up,
 * and Euler angles applied as roll, then pitch, then yaw. The first tests settle those
 * conventions; later ones use Euler and AngleAxis to build the rotations they expect from looking,
 * interpolating and stepping. Comparisons mostly go through SameRotation, since q and -q turn a
 * vector alike. Where a given quaternion itself must come back, such as Identity for degenerate
 * input or a target that has been reached, the check is exact.
 */
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Vector.h"
#include "tests/engine/math/MathExpect.h"

namespace eng {
namespace {

using test::Near;
using test::SameRotation;
using test::UnitAndFinite;

// Turning input by the Euler angles must give expected.
struct AxisCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

// The last row mixes two angles: pitch 30 tips forward down to (0, -0.5, 0.866), then yaw 90
// carries the +Z part over to +X, giving (0.866, -0.5, 0). With yaw applied first, the pitch about
// X would leave the vector at +X.
TEST(Rotation, EulerFollowsWorldAxes) {
    const std::vector<AxisCase> cases = {
        {{0, 90, 0}, Vector::Forward, Vector::Right},   // yaw positive turns right
        {{0, -90, 0}, Vector::Forward, Vector::Left},
        {{-90, 0, 0}, Vector::Forward, Vector::Up},     // pitch negative looks up
        {{90, 0, 0}, Vector::Forward, Vector::Down},
        {{-45, 0, 0}, Vector::Forward, Vec3(0, 0.70710678f, 0.70710678f)},
        {{0, 0, 90}, Vector::Right, Vector::Up},        // roll about +Z
        {{0, 0, 90}, Vector::Forward, Vector::Forward},
        // Order: pitch before yaw, so up stays up after yawing...
        {{-90, 90, 0}, Vector::Forward, Vector::Up},
        {{-90, 90, 0}, Vector::Right, Vector::Back},
        // ...and roll before pitch.
        {{-90, 0, 90}, Vector::Right, Vector::Back},
        {{30, 90, 0}, Vector::Forward, Vec3(0.8660254f, -0.5f, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Rotation::Euler(c.euler) * c.input, c.expected)) << glm::to_string(c.euler);
    }
}

TEST(Rotation, EulerIsYawTimesPitchTimesRoll) {
    const Vec3 e(25, -70, 130);
    // In a quaternion product the right-hand factor acts first, so this reads as roll, pitch, yaw.
    Quat composed = Rotation::AngleAxis(e.y, Vector::Up) * Rotation::AngleAxis(e.x, Vector::Right) *
                    Rotation::AngleAxis(e.z, Vector::Forward);
    EXPECT_TRUE(SameRotation(Rotation::Euler(e), composed));
    EXPECT_TRUE(SameRotation(Rotation::Euler(e.x, e.y, e.z), composed));
    // Swapping yaw and pitch must give another rotation, otherwise the checks above could not tell
    // the two orders apart.
    EXPECT_FALSE(Rotation::Equal(Rotation::Euler(e), Rotation::AngleAxis(e.x, Vector::Right) *
                                                        Rotation::AngleAxis(e.y, Vector::Up) *
                                                        Rotation::AngleAxis(e.z, Vector::Forward)));
}

// Angles are wrapped per axis: a roll of -370 is -10, read back as 350, and a yaw of 400 reads as
// 40. Pitch stays within 90 degrees of level in these rows, where the same turn comes back; beyond
// that another set of angles may describe the rotation.
TEST(Rotation, ToEulerReadsBackInZeroTo360) {
    struct Case {
        Vec3 in, expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},           {{-30, 0, 0}, {330, 0, 0}},     {{10, -20, -370}, {10, 340, 350}},
        {{45, 400, 15}, {45, 40, 15}},   {{0, 180, 0}, {0, 180, 0}},      {{0, -180, 0}, {0, 180, 0}},
        {{-89, 90, 0}, {271, 90, 0}},    {{0, 0, -1e-3f}, {0, 0, 359.999f}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Rotation::ToEuler(Rotation::Euler(c.in)), c.expected, 2e-3f)) << glm::to_string(c.in);
    }
}

// Every rotation, from any Euler input (out of range, negative, at and near the pitch poles), reads back to
// angles in [0, 360) that build the same rotation.
TEST(Rotation, ToEulerRoundTripsEverywhere) {
    std::vector<Vec3> inputs = {
        {90, 0, 0},         {-90, 0, 0},          {90, 30, 20},           {-90, 45, -60},
        {270, 10, 10},      {89.999f, 10, 20},    {-89.9999f, 200, 5},    {90.0001f, -33, 71},
        {-90.001f, 721, -5}, {180, 0, 0},         {0, 0, 180},            {180, 180, 180},
        {-1e-6f, 0, 0},     {45, -720.5f, 1080},  {-135, -225, -315},     {359.9999f, 359.9999f, 359.9999f},
    };
    // Adds 11 pitches by 11 yaws by 9 rolls, 1089 inputs, to the 16 above. The pitches sit on,
    // beside and beyond the poles at 90 and -90.
    for (float x : {-180.0f, -135.0f, -90.0f, -89.99f, -60.0f, 0.0f, 33.0f, 89.99f, 90.0f, 120.0f, 270.0f}) {
        for (float y = -360.0f; y <= 360.0f; y += 67.0f) {
            for (float z = -180.0f; z <= 540.0f; z += 83.0f) {
                inputs.emplace_back(x, y, z);
            }
        }
    }
    for (const Vec3& in : inputs) {
        Quat q = Rotation::Euler(in);
        Vec3 e = Rotation::ToEuler(q);
        for (int i = 0; i < 3; ++i) {
            // The upper end is open: a tiny negative angle such as -1e-6 must not be wrapped to
            // 360 itself.
            EXPECT_TRUE(e[i] >= 0.0f && e[i] < 360.0f) << glm::to_string(in) << " -> " << glm::to_string(e);
        }
        // Rotations are compared, not angles: at a pitch of 90 or -90 yaw and roll turn about the
        // same axis, so many angle sets build one rotation and the input's own need not come back.
        EXPECT_TRUE(SameRotation(Rotation::Euler(e), q)) << glm::to_string(in) << " -> " << glm::to_string(e);
    }
}

TEST(Rotation, ToEulerRoundTripsRotationsNotBuiltFromEuler) {
    for (float angle : {0.01f, 37.0f, 90.0f, 179.9f}) {
        for (Vec3 axis : {Vec3(1, 1, 0), Vec3(-0.2f, 0.9f, 0.4f), Vec3(1, 0, 0), Vec3(0.3f, 0, -1)}) {
            // The axes aren't unit length, so this also relies on AngleAxis normalising them.
            Quat q = Rotation::AngleAxis(angle, axis);
            EXPECT_TRUE(SameRotation(Rotation::Euler(Rotation::ToEuler(q)), q)) << angle;
            EXPECT_TRUE(SameRotation(Rotation::Euler(Rotation::ToEuler(-q)), q)) << angle;  // either sign
        }
    }
}

TEST(Rotation, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vec3 forward, up;
    };
    const std::vector<Case> cases = {
        {Vector::Forward, Vector::Up},  {Vector::Back, Vector::Up},     {Vector::Right, Vector::Up},
        {Vector::Left, Vector::Up},     {{1, 1, 1}, Vector::Up},        {{0.3f, -0.8f, 0.2f}, Vector::Up},
        {{0, 5, 5}, Vector::Up},        {Vector::Forward, Vector::Right}, {{2, 0, 1}, {0.2f, 1, 3}},
    };
    for (const auto& c : cases) {
        Quat q = Rotation::LookRotation(c.forward, c.up);
        EXPECT_TRUE(UnitAndFinite(q));
        EXPECT_TRUE(Near(q * Vector::Forward, Vector::Normalized(c.forward))) << glm::to_string(c.forward);
        // The wanted up is rarely perpendicular to forward, so only its part in the plane across
        // forward can be met. For forward (2, 0, 1) and up (0.2, 1, 3) the dot is 3.4; taking 3.4
        // / 5 = 0.68 of forward away leaves (-1.16, 1, 2.32), which is then normalised.
        Vec3 expectedUp = Vector::Normalized(Vector::ProjectOnPlane(c.up, c.forward));
        EXPECT_TRUE(Near(q * Vector::Up, expectedUp)) << glm::to_string(c.forward);
    }
    EXPECT_TRUE(SameRotation(Rotation::LookRotation(Vector::Right), Rotation::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Rotation::LookRotation(Vector::Back), Rotation::Euler(0, 180, 0)));
    // Looking up and ahead is a negative pitch.
    EXPECT_TRUE(Near(Rotation::ToEuler(Rotation::LookRotation(Vec3(0, 1, 1))), Vec3(315, 0, 0), 1e-3f));
}

TEST(Rotation, LookRotationDegenerateInputs) {
    EXPECT_EQ(Rotation::LookRotation(Vector::Zero), Rotation::Identity);
    // A direction this short counts as zero, so rounding noise isn't blown up into a facing.
    EXPECT_EQ(Rotation::LookRotation(Vec3(0, 0, 1e-12f)), Rotation::Identity);
    // Forward parallel to up (or a zero up) still gives a rotation that faces forward.
    for (Vec3 f : {Vector::Up, Vector::Down, Vec3(0, 3, 0)}) {
        for (Vec3 up : {Vector::Up, Vector::Down, Vector::Zero}) {
            Quat q = Rotation::LookRotation(f, up);
            EXPECT_TRUE(UnitAndFinite(q)) << glm::to_string(f);
            // Only the facing is checked: when up is parallel to forward or zero, it says nothing
            // about the roll.
            EXPECT_TRUE(Near(q * Vector::Forward, Vector::Normalized(f))) << glm::to_string(f);
        }
    }
}

// For opposite vectors the cross product is zero, or nearly so in the last row, and the turning
// axis is left open. The checks therefore ask for a unit quaternion that carries from onto to, not
// for one particular rotation. Lengths don't matter, as (0, 2, 0) to (0, -3, 0) shows.
TEST(Rotation, FromToRotationMapsFromOntoTo) {
    struct Case {
        Vec3 from, to;
    };
    const std::vector<Case> cases = {
        {Vector::Forward, Vector::Right}, {Vector::Up, {1, 1, 0}},       {Vector::Forward, Vector::Back},
        {Vector::Right, Vector::Left},    {{0, 2, 0}, {0, -3, 0}},       {{1, 2, 3}, {1, 2, 3}},
        {{1, 2, 3}, {-1, -2, -3.0001f}},
    };
    for (const auto& c : cases) {
        Quat q = Rotation::FromToRotation(c.from, c.to);
        EXPECT_TRUE(UnitAndFinite(q));
        EXPECT_TRUE(Near(q * Vector::Normalized(c.from), Vector::Normalized(c.to), 1e-4f))
            << glm::to_string(c.from) << " -> " << glm::to_string(c.to);
    }
    // A zero vector has no direction to turn from, so nothing is turned.
    EXPECT_EQ(Rotation::FromToRotation(Vector::Zero, Vector::Up), Rotation::Identity);
}

TEST(Rotation, EqualityThresholdIsDotAboveOneMinusOneE6) {
    // dot = cos(angle / 2): 0.1 degrees is 1 - 3.8e-7, 0.25 degrees is 1 - 2.4e-6.
    Quat nearly = Rotation::AngleAxis(0.1f, Vec3(1, 2, 3));
    Quat apart = Rotation::AngleAxis(0.25f, Vec3(1, 2, 3));
    EXPECT_TRUE(Rotation::Equal(Rotation::Identity, nearly));
    EXPECT_FALSE(Rotation::Equal(Rotation::Identity, apart));
    EXPECT_TRUE(Rotation::Equal(nearly, -nearly));  // the same rotation
    EXPECT_FALSE(Rotation::Equal(Rotation::Identity, -apart));
    // Against Identity the dot is just w, so these two sit on either side of the 0.999999 limit.
    // The second argument keeps them close to unit length.
    EXPECT_TRUE(Rotation::Equal(Quat(0.9999995f, 0.001f, 0, 0), Rotation::Identity));
    EXPECT_FALSE(Rotation::Equal(Quat(0.9999985f, 0.0017f, 0, 0), Rotation::Identity));
}

TEST(Rotation, AngleIsBetweenZeroAnd180) {
    EXPECT_NEAR(Rotation::Angle(Rotation::Identity, Rotation::Euler(0, 90, 0)), 90, 1e-4f);
    // A yaw of 270 is 90 the other way, and the smaller angle is reported.
    EXPECT_NEAR(Rotation::Angle(Rotation::Identity, Rotation::Euler(0, 270, 0)), 90, 1e-4f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Identity, Rotation::Euler(0, 180, 0)), 180, 1e-4f);
    // Negating the second quaternion leaves its rotation alone, so the answer is still 40 - 10 =
    // 30.
    EXPECT_NEAR(Rotation::Angle(Rotation::Euler(0, 10, 0), -Rotation::Euler(0, 40, 0)), 30, 1e-4f);
    // Small enough that acos of the dot would read zero.
    EXPECT_NEAR(Rotation::Angle(Rotation::Identity, Rotation::AngleAxis(0.01f, Vector::Up)), 0.01f, 1e-5f);
    // Equal inputs must give 0 exactly, with no rounding noise left over.
    EXPECT_EQ(Rotation::Angle(Rotation::Euler(10, 20, 30), Rotation::Euler(10, 20, 30)), 0);
}

TEST(Rotation, SlerpAndLerpClampAndTakeTheShortWay) {
    const Quat a = Rotation::Identity;
    const Quat b = Rotation::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Rotation::Slerp(a, b, 0.5f), Rotation::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Rotation::Slerp(a, b, 1.5f), b));
    EXPECT_TRUE(SameRotation(Rotation::Slerp(a, b, -0.5f), a));
    // Without the clamp the turn runs on past the ends: 2 doubles the 90 degrees, and -1 mirrors
    // them.
    EXPECT_TRUE(SameRotation(Rotation::SlerpUnclamped(a, b, 2), Rotation::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Rotation::SlerpUnclamped(a, b, -1), Rotation::Euler(0, -90, 0)));
    // -b is the same rotation with its sign flipped; blending towards it unadjusted would take the
    // long way round instead of passing through 45.
    EXPECT_TRUE(SameRotation(Rotation::Slerp(a, -b, 0.5f), Rotation::Euler(0, 45, 0)));
    // Far below the equality threshold, yet still halved rather than snapped to an end.
    EXPECT_NEAR(Rotation::Angle(Rotation::Slerp(a, Rotation::AngleAxis(1e-3f, Vector::Up), 0.5f), a), 5e-4f, 2e-5f);
    // The angle between equal rotations is zero, so a plain division by its sine would give NaN
    // here.
    EXPECT_TRUE(UnitAndFinite(Rotation::Slerp(b, b, 0.3f)));

    // Halfway, a normalised blend and a slerp agree by symmetry, so the same 45 degrees can be
    // expected. Elsewhere the two may differ in angle, which is why the 0.3 case below checks only
    // for unit length; a blend of components comes out short unless it is normalised.
    EXPECT_TRUE(SameRotation(Rotation::Lerp(a, b, 0.5f), Rotation::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Rotation::Lerp(a, b, 3), b));
    EXPECT_TRUE(SameRotation(Rotation::Lerp(a, b, -3), a));
    EXPECT_TRUE(SameRotation(Rotation::Lerp(a, -b, 0.5f), Rotation::Euler(0, 45, 0)));
    EXPECT_TRUE(UnitAndFinite(Rotation::Lerp(a, b, 0.3f)));
}

// The step is cut off at both ends. Towards the target, 30 of the 90 degrees leaves 60, and 90 or
// 200 leaves 0. A negative step backs away, so -30 leaves 120, but it stops at the opposite side:
// -90 and -500 both end 180 from the target.
TEST(Rotation, RotateTowardsStepsWithoutOvershoot) {
    const Quat from = Rotation::Euler(0, 10, 0);
    const Quat to = Rotation::Euler(0, 100, 0);  // 90 degrees apart
    struct Case {
        float delta, expectedAngleToTarget;
    };
    const std::vector<Case> cases = {
        {30, 60}, {90, 0}, {200, 0}, {0, 90}, {-30, 120}, {-90, 180}, {-500, 180},
    };
    for (const auto& c : cases) {
        Quat q = Rotation::RotateTowards(from, to, c.delta);
        EXPECT_TRUE(UnitAndFinite(q));
        EXPECT_NEAR(Rotation::Angle(q, to), c.expectedAngleToTarget, 1e-3f) << c.delta;
        // Always on the yaw circle through both.
        EXPECT_NEAR(glm::dot(q * Vector::Up, Vector::Up), 1.0f, 1e-5f) << c.delta;
    }
    EXPECT_TRUE(SameRotation(Rotation::RotateTowards(from, to, 30), Rotation::Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Rotation::RotateTowards(from, to, -30), Rotation::Euler(0, -20, 0)));
    // A step longer than the gap returns the target itself, not a rotation computed close to it.
    EXPECT_EQ(Rotation::RotateTowards(from, to, 90.5f), to);
    // Already at the target there is no direction to back away in, so a negative step stays put.
    EXPECT_EQ(Rotation::RotateTowards(to, to, -10), to);

    Quat q = from;
    // Three steps of 25 cover 75 of the 90 degrees and the fourth lands on the target; the other
    // six must not disturb it.
    for (int i = 0; i < 10; ++i) {
        q = Rotation::RotateTowards(q, to, 25);
    }
    EXPECT_EQ(q, to);
}

TEST(Rotation, InverseUndoesAndAngleAxisNormalisesItsAxis) {
    Quat q = Rotation::Euler(20, -50, 75);
    EXPECT_TRUE(SameRotation(Rotation::Inverse(q) * q, Rotation::Identity));
    // Turning a vector and turning it back checks the inverse without relying on the tolerance in
    // Equal.
    EXPECT_TRUE(Near(Rotation::Inverse(q) * (q * Vec3(1, 2, 3)), Vec3(1, 2, 3), 1e-5f));
    EXPECT_TRUE(SameRotation(Rotation::AngleAxis(90, Vec3(0, 7, 0)), Rotation::Euler(0, 90, 0)));
    // No axis means no turn, whatever the angle; normalising a zero axis would divide by zero.
    EXPECT_EQ(Rotation::AngleAxis(90, Vector::Zero), Rotation::Identity);
    EXPECT_TRUE(UnitAndFinite(Rotation::Normalize(Quat(2, 0, 2, 0))));
    EXPECT_FLOAT_EQ(Rotation::Dot(Rotation::Identity, Quat(0.5f, 0.5f, 0.5f, 0.5f)), 0.5f);
}

}  // namespace
}  // namespace eng
