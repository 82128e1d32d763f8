/*
 * Stores a box and its walkable flag, returning the component for chaining.
 */
#include "engine/nav/NavMeshSource.h"

namespace eng {

NavMeshSource& NavMeshSource::Set(const Vec3& boxCenter, const Vec3& boxSize, bool isWalkable) {
    center = boxCenter;
    size = boxSize;
    walkable = isWalkable;
    return *this;
}

}  // namespace eng
