#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace eng::Rotation {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;

// Below this cos(pitch) the yaw and roll axes coincide (gimbal lock) and only their sum is defined.
constexpr double kPoleCosPitch = 1e-7;

// Half-angle rotation about one axis, in double so large degree inputs keep their precision.
Quat AxisQuat(double degrees, const Vec3& axis) {
    double half = degrees * kDeg2Rad * 0.5;
    return Quat(static_cast<float>(std::cos(half)), axis * static_cast<float>(std::sin(half)));
}

float WrapDegrees(double radians) {
    double degrees = std::fmod(radians / kDeg2Rad, 360.0);
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    auto result = static_cast<float>(degrees);
    // 359.9999999 rounds to 360 in float; 0 is the same angle and inside the range.
    return (result >= 360.0f || result == 0.0f) ? 0.0f : result;
}

// The vector part against the scalar part gives the half angle, accurate even for tiny rotations.
float HalfAngle(const Quat& r) { return std::atan2(glm::length(Vec3(r.x, r.y, r.z)), std::fabs(r.w)); }

}  // namespace

Quat Euler(float x, float y, float z) {
    return AxisQuat(y, Vector::Up) * AxisQuat(x, Vector::Right) * AxisQuat(z, Vector::Forward);
}

Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Reads the matrix of q = Ry * Rx * Rz in double. Row 1, column 2 is -sin(pitch); the third column is
// the forward axis (sin yaw, ., cos yaw) * cos pitch; row 1 is (sin roll, cos roll) * cos pitch.
Vec3 ToEuler(const Quat& q) {
    double w = q.w, x = q.x, y = q.y, z = q.z;
    double norm = std::sqrt(w * w + x * x + y * y + z * z);
    if (norm == 0.0) {
        return Vector::Zero;
    }
    w /= norm, x /= norm, y /= norm, z /= norm;
    double m00 = 1 - 2 * (y * y + z * z), m02 = 2 * (x * z + w * y);
    double m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - w * x);
    double m20 = 2 * (x * z - w * y), m22 = 1 - 2 * (x * x + y * y);

    double cosPitch = std::hypot(m02, m22);
    double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0, roll = 0.0;
    if (cosPitch > kPoleCosPitch) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // With roll fixed at 0 the first column is (cos yaw, 0, -sin yaw) whatever the pitch.
        yaw = std::atan2(-m20, m00);
    }
    return Vec3(WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Vector::Normalized(axis);
    if (n == Vector::Zero) {
        return Identity;
    }
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Vector::Normalized(forward);
    if (f == Vector::Zero) {
        return Identity;
    }
    Vec3 right = Vector::Normalized(glm::cross(up, f));
    if (right == Vector::Zero) {
        // Up is parallel to forward (or zero): any roll is as good, take the shortest turn.
        return FromToRotation(Vector::Forward, f);
    }
    Vec3 trueUp = glm::cross(f, right);
    return Normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Vector::Normalized(from);
    Vec3 b = Vector::Normalized(to);
    if (a == Vector::Zero || b == Vector::Zero) {
        return Identity;
    }
    float d = glm::dot(a, b);
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to `from`.
        Vec3 axis = Vector::Normalized(glm::cross(Vector::Right, a));
        if (axis == Vector::Zero) {
            axis = Vector::Normalized(glm::cross(Vector::Up, a));
        }
        return Quat(0.0f, axis.x, axis.y, axis.z);
    }
    Vec3 c = glm::cross(a, b);
    return Normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    Quat qa = Normalize(a);
    Quat qb = Normalize(b);
    if (Dot(qa, qb) < 0.0f) {
        qb = -qb;  // the same rotation, reached the short way
    }
    // Angle between the two on the unit sphere; the chord form keeps it exact near zero.
    double theta = 2.0 * std::atan2(glm::length(qb - qa), glm::length(qb + qa));
    double s = std::sin(theta);
    if (s < 1e-9) {
        return Normalize(qa * (1.0f - t) + qb * t);
    }
    auto wa = static_cast<float>(std::sin((1.0 - t) * theta) / s);
    auto wb = static_cast<float>(std::sin(t * theta) / s);
    return Normalize(qa * wa + qb * wb);
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    Quat target = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(a * (1.0f - t) + target * t);
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    // A negative step turns away, but no further than the opposite rotation (180 degrees from `to`).
    float t = std::max(maxDegreesDelta / angle, 1.0f - 180.0f / angle);
    return SlerpUnclamped(from, to, t);
}

float Angle(const Quat& a, const Quat& b) {
    return std::min(2.0f * HalfAngle(glm::conjugate(a) * b) * Mathf::Rad2Deg, 180.0f);
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

Quat Normalize(const Quat& q) { return glm::normalize(q); }

bool Equal(const Quat& a, const Quat& b) { return std::fabs(Dot(a, b)) > 0.999999f; }

float Dot(const Quat& a, const Quat& b) { return glm::dot(a, b); }

}  // namespace eng::Rotation
