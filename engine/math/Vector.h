/*
 * Declares constant directions and free functions on glm vectors that take their inputs by const
 * reference and return new values, leaving the arguments unchanged.
 */
#pragma once
#include "engine/math/Types.h"

namespace eng::Vector {

inline constexpr Vec3 Zero{0, 0, 0};
inline constexpr Vec3 One{1, 1, 1};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Down{0, -1, 0};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Left{-1, 0, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Back{0, 0, -1};

// Equal when the squared distance is below 1e-10.
bool Equal(const Vec3& a, const Vec3& b);
bool Equal(const Vec2& a, const Vec2& b);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped
// Outside [0, 1] this extrapolates past a or b.
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
// Returns target exactly once the step covers the remaining distance, so it cannot overshoot; a
// negative step moves away.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta);
float Angle(const Vec3& from, const Vec3& to);        // degrees in [0, 180]; 0 for a zero vector
// Only the sign depends on axis, so it need not be unit length.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);                       // zero stays zero
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 Scale(const Vec3& a, const Vec3& b);

}  // namespace eng::Vector
