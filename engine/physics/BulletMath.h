#pragma once
// Engine-internal: conversions between the engine's glm types and Bullet's.
// Both use the same axes and quaternion convention, so nothing is flipped.
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

#include <LinearMath/btTransform.h>

namespace eng {

inline btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 FromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat FromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// The object's world pose without scale (scale is baked into shapes).
inline btTransform PoseOf(const Transform& t) { return btTransform(ToBullet(t.rotation()), ToBullet(t.position())); }

}  // namespace eng
