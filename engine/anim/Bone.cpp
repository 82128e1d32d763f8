/*
 * Holds the rest layout of the skeleton as one constant table and answers two questions from it: a
 * bone's data and its counterpart on the other side. The parent column holds row numbers, and
 * offsets add up along that chain: hips 0.95, thigh -0.05, shin -0.42 and foot -0.40 put the ankle
 * 0.08 m above the ground.
 */
#include "engine/anim/Bone.h"

#include <array>

namespace eng::Bones {
namespace {

constexpr Vec3 kUp(0, 1, 0), kDown(0, -1, 0), kForward(0, 0, 1);

// Proportions are a little heroic (big head, long legs) so that a figure still
// reads at phone size through a scope.
const std::array<BoneInfo, kBoneCount> kBones = {{
    {Bone::Hips, -1, "Hips", {0, 0.95f, 0}, kUp, {0, 0.02f, 0}, 0.30f, 0.15f},
    {Bone::Spine, 0, "Spine", {0, 0.12f, 0}, kUp, {0, 0.08f, 0}, 0.28f, 0.13f},
    {Bone::Chest, 1, "Chest", {0, 0.16f, 0}, kUp, {0, 0.12f, 0}, 0.34f, 0.17f},
    {Bone::Neck, 2, "Neck", {0, 0.23f, 0}, kUp, {0, 0.04f, 0}, 0.10f, 0.05f},
    {Bone::Head, 3, "Head", {0, 0.08f, 0}, kUp, {0, 0.13f, 0.01f}, 0.28f, 0.14f},
    {Bone::UpperArmL, 2, "UpperArmL", {-0.21f, 0.19f, 0}, kDown, {0, -0.14f, 0}, 0.28f, 0.05f},
    {Bone::LowerArmL, 5, "LowerArmL", {0, -0.28f, 0}, kDown, {0, -0.125f, 0}, 0.25f, 0.042f},
    {Bone::HandL, 6, "HandL", {0, -0.25f, 0}, kDown, {0, -0.06f, 0}, 0.12f, 0.04f},
    {Bone::UpperArmR, 2, "UpperArmR", {0.21f, 0.19f, 0}, kDown, {0, -0.14f, 0}, 0.28f, 0.05f},
    {Bone::LowerArmR, 8, "LowerArmR", {0, -0.28f, 0}, kDown, {0, -0.125f, 0}, 0.25f, 0.042f},
    {Bone::HandR, 9, "HandR", {0, -0.25f, 0}, kDown, {0, -0.06f, 0}, 0.12f, 0.04f},
    {Bone::UpperLegL, 0, "UpperLegL", {-0.10f, -0.05f, 0}, kDown, {0, -0.21f, 0}, 0.42f, 0.075f},
    {Bone::LowerLegL, 11, "LowerLegL", {0, -0.42f, 0}, kDown, {0, -0.20f, 0}, 0.40f, 0.06f},
    {Bone::FootL, 12, "FootL", {0, -0.40f, 0}, kForward, {0, -0.04f, 0.06f}, 0.24f, 0.045f},
    {Bone::UpperLegR, 0, "UpperLegR", {0.10f, -0.05f, 0}, kDown, {0, -0.21f, 0}, 0.42f, 0.075f},
    {Bone::LowerLegR, 14, "LowerLegR", {0, -0.42f, 0}, kDown, {0, -0.20f, 0}, 0.40f, 0.06f},
    {Bone::FootR, 15, "FootR", {0, -0.40f, 0}, kForward, {0, -0.04f, 0.06f}, 0.24f, 0.045f},
}};

}  // namespace

// The enum value is the row number, so the table's rows must stay in the order of the Bone enum.
// The value is not range-checked.
const BoneInfo& Info(Bone bone) { return kBones[static_cast<size_t>(bone)]; }

Bone Mirror(Bone bone) {
    // Left and right limbs list their bones in the same order, so one fixed step leads across.
    // Both steps are 3: HandL is 7 and maps to HandR, 10; FootR is 16 and maps to FootL, 13.
    constexpr int kArm = Index(Bone::UpperArmR) - Index(Bone::UpperArmL);
    constexpr int kLeg = Index(Bone::UpperLegR) - Index(Bone::UpperLegL);
    const int i = Index(bone);
    if (i >= Index(Bone::UpperArmL) && i <= Index(Bone::HandL)) return At(i + kArm);
    if (i >= Index(Bone::UpperArmR) && i <= Index(Bone::HandR)) return At(i - kArm);
    if (i >= Index(Bone::UpperLegL) && i <= Index(Bone::FootL)) return At(i + kLeg);
    if (i >= Index(Bone::UpperLegR) && i <= Index(Bone::FootR)) return At(i - kLeg);
    // Hips, spine, chest, neck and head fall in none of the four ranges.
    return bone;
}

}  // namespace eng::Bones
