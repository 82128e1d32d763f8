#pragma once
// A skeleton's pose: the local rotation of every bone (identity = rest) and an
// offset of the hips from their rest position (crouching, jumping, bobbing).
#include "engine/anim/Bone.h"
#include "engine/math/Types.h"

#include <array>

namespace eng {

struct Pose {
    std::array<Quat, kBoneCount> rotations;
    Vec3 hipsOffset{0};

    Pose() { rotations.fill(Quat(1, 0, 0, 0)); }

    Quat& operator[](Bone b) { return rotations[static_cast<size_t>(b)]; }
    const Quat& operator[](Bone b) const { return rotations[static_cast<size_t>(b)]; }

    // Sets `out` to a blend of `a` (t = 0) and `b` (t = 1): normalised lerp along
    // the shorter arc, cheap and smooth for the small angles between key poses.
    static void Blend(const Pose& a, const Pose& b, float t, Pose& out);
};

}  // namespace eng
