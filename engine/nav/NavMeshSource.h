#pragma once
// Marks geometry for the scene's walkable mesh: a box in the object's local
// space (moved, turned and scaled with it). A walkable box gives its top as
// ground; any other box is an obstacle that the mesh is carved around, kept an
// agent radius away.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace eng {

class NavMeshSource final : public Component {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool walkable = true;

    // Sets the box in one call, as builders usually do.
    NavMeshSource& Set(const Vec3& boxCenter, const Vec3& boxSize, bool isWalkable);
};

}  // namespace eng
