/*
 * Implements stateless vector arithmetic on top of glm. Magnitude, Normalized and Angle build on
 * SqrMagnitude, and divisions by a length are guarded so that a zero vector yields a defined
 * result instead of NaN. Interpolation and stepping exist for Vec2 and Vec3, with the stepping
 * shared through one template.
 */
#include "engine/math/Vector.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace eng::Vector {
namespace {

// Below this squared length a vector has no usable direction.
constexpr float kTinySqrLength = 1e-20f;

template <typename V>
V MoveTowardsImpl(const V& current, const V& target, float maxDistanceDelta) {
    V delta = target - current;
    float sqrDist = glm::dot(delta, delta);
    // The zero test keeps the division below from producing NaN. A negative step skips the arrival
    // test, so it moves away from the target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0, 0) towards (3, 4, 0) with step 2: 25 > 4, so the result is (1.2, 1.6, 0).
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

}  // namespace

bool Equal(const Vec3& a, const Vec3& b) { return SqrMagnitude(a - b) < 1e-10f; }

bool Equal(const Vec2& a, const Vec2& b) { return glm::dot(a - b, a - b) < 1e-10f; }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a * (1.0f - t) + b * t; }

Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    t = Mathf::Clamp01(t);
    return a * (1.0f - t) + b * t;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta) {
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

// atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos does not.
float Angle(const Vec3& from, const Vec3& to) {
    if (SqrMagnitude(from) < kTinySqrLength || SqrMagnitude(to) < kTinySqrLength) {
        return 0.0f;
    }
    return std::atan2(Magnitude(glm::cross(from, to)), glm::dot(from, to)) * Mathf::Rad2Deg;
}

// Positive when turning from `from` to `to` is a positive rotation about `axis` (yaw right about +Y).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

float Distance(const Vec3& a, const Vec3& b) { return Magnitude(a - b); }

float Magnitude(const Vec3& v) { return std::sqrt(SqrMagnitude(v)); }

float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }

Vec3 Normalized(const Vec3& v) {
    float sqrLength = SqrMagnitude(v);
    if (sqrLength < kTinySqrLength) {
        return Zero;
    }
    return v / std::sqrt(sqrLength);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    float sqrLength = SqrMagnitude(planeNormal);
    if (sqrLength < kTinySqrLength) {
        return v;
    }
    // Dividing by the squared length lets the normal have other than unit length: (1, 2, 3)
    // against (0, 2, 0) gives (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float sqrLength = SqrMagnitude(v);
    // A zero vector also returns here, since the right side cannot be negative, so the division
    // below never sees zero.
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqrLength) * maxLength;
}

Vec3 Scale(const Vec3& a, const Vec3& b) { return a * b; }

}  // namespace eng::Vector
