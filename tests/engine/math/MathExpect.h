/*
 * Gives the maths tests predicates that return an AssertionResult, so a failed EXPECT_TRUE shows
 * the values involved and the caller can stream more after it. The functions are inline because
 * more than one test file includes them.
 */
#pragma once
// Assertions for vectors and rotations that print both sides on failure.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/string_cast.hpp>

#include "engine/math/Rotation.h"

namespace eng::test {

// The tolerance applies to each axis by itself. A NaN compares false, so it fails the check.
inline ::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is not " << glm::to_string(expected);
}

// The sign of a quaternion doesn't matter: q and -q pass as one rotation.
inline ::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected) {
    if (Rotation::Equal(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is not " << glm::to_string(expected)
                                         << " (dot " << Rotation::Dot(actual, expected) << ")";
}

inline ::testing::AssertionResult UnitAndFinite(const Quat& q) {
    bool finite = std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
    if (finite && std::fabs(glm::length(q) - 1.0f) < 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << glm::to_string(q) << " is not a unit quaternion";
}

}  // namespace eng::test
