#pragma once
// Quaternion helpers. Euler angles are degrees; Euler(x, y, z) applies roll (z),
// then pitch (x), then yaw (y): q = Ry * Rx * Rz. Yaw positive turns right,
// pitch negative looks up. Reading Euler angles back gives each in [0, 360).
#include "engine/math/Types.h"

namespace eng::Rotation {

inline const Quat Identity{1, 0, 0, 0};

Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Forward along `forward`, up as close to `up` as possible; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);   // normalised, t clamped
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);
float Angle(const Quat& a, const Quat& b);          // degrees in [0, 180]
Quat Inverse(const Quat& q);
Quat Normalize(const Quat& q);
// Equal when |dot| > 0.999999.
bool Equal(const Quat& a, const Quat& b);
float Dot(const Quat& a, const Quat& b);

}  // namespace eng::Rotation
