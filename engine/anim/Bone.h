#pragma once
// The bones of the humanoid skeleton and their rest layout: a 1.8 m figure
// standing on y = 0, facing +Z, arms hanging at its sides. Each bone's origin is
// its joint; in the rest pose every bone's local rotation is the identity.
#include "engine/math/Types.h"

#include <cstdint>
#include <string_view>

namespace eng {

// Hierarchy order (depth first): a parent always comes before its children.
enum class Bone : uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
};

inline constexpr int kBoneCount = 17;

struct BoneInfo {
    Bone bone;
    int parent;  // index of the parent bone; -1 for the hips (child of the character)
    std::string_view name;
    Vec3 restPosition;  // joint position in the parent's space
    // The bone's volume in its own space, for fitting a capsule collider: the
    // capsule runs along `axis` through `centre`, `length` end to end (caps
    // included, at least 2 * radius) with `radius`.
    Vec3 axis;
    Vec3 centre;
    float length;
    float radius;
};

namespace Bones {

const BoneInfo& Info(Bone bone);
constexpr int Index(Bone bone) { return static_cast<int>(bone); }
constexpr Bone At(int index) { return static_cast<Bone>(index); }
// The other side's bone (UpperArmL <-> UpperArmR); centre bones map to themselves.
Bone Mirror(Bone bone);

}  // namespace Bones
}  // namespace eng
