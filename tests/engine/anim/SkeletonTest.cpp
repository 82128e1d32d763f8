// The humanoid skeleton: its bones, their hierarchy and the rest pose.
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "tests/engine/anim/CharacterFixture.h"

#include <string>

using eng::Bone;
using eng::Bones::At;
using eng::Bones::Info;

namespace {

// Checks the humanoid skeleton that the fixture builds on a character. The first test walks the
// bone table and compares each entry with the live transforms, and the next two check the standing
// pose and the left and right pairing. The last one destroys objects while reading the resolved
// bone pointers. The table index ties it together: At(i) gives the bone, Info its data, and
// skeleton->bone its transform.
class SkeletonTest : public vorn::test::CharacterFixture {};

TEST_F(SkeletonTest, BuildsSeventeenNamedBonesInTheirHierarchy) {
    ASSERT_EQ(character->transform().childCount(), 1) << "the hips are the one root bone";
    EXPECT_EQ(character->transform().Find("Hips"), skeleton->bone(Bone::Hips));
    EXPECT_EQ(character->transform().Find("Hips/Spine/Chest/Neck/Head"), skeleton->bone(Bone::Head));
    EXPECT_EQ(character->transform().Find("Hips/Spine/Chest/UpperArmR/LowerArmR/HandR"), skeleton->bone(Bone::HandR));
    EXPECT_EQ(character->transform().Find("Hips/UpperLegL/LowerLegL/FootL"), skeleton->bone(Bone::FootL));
    for (int i = 0; i < eng::kBoneCount; ++i) {
        const eng::BoneInfo& info = Info(At(i));
        SCOPED_TRACE(std::string(info.name));
        eng::Transform* t = skeleton->bone(At(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject().name(), info.name);
        // A negative parent index marks the root, whose parent is the character's own transform
        // and not another bone.
        eng::Transform* parent = info.parent < 0 ? &character->transform() : skeleton->bone(At(info.parent));
        EXPECT_EQ(t->parent(), parent);
        // With this order one forward pass over the table can rely on a bone's parent being done
        // already; the root passes as -1 < 0.
        EXPECT_LT(info.parent, i) << "parents come first";
        // Room for a capsule collider per bone.
        EXPECT_GT(info.radius, 0.02f);
        EXPECT_GE(info.length, 2 * info.radius);
        EXPECT_NEAR(glm::length(info.axis), 1.0f, 1e-5f);
    }
}

TEST_F(SkeletonTest, RestPoseStandsOnTheGroundFacingForward) {
    character->transform().SetPosition(eng::Vec3(3, 0, -2));  // the skeleton follows its character
    const eng::Vec3 base(3, 0, -2);
    auto y = [&](Bone b) { return at(b).y - base.y; };
    EXPECT_GT(y(Bone::Head), y(Bone::Neck));
    EXPECT_GT(y(Bone::Neck), y(Bone::Chest));
    EXPECT_GT(y(Bone::Chest), y(Bone::Spine));
    EXPECT_GT(y(Bone::Spine), y(Bone::Hips));
    EXPECT_GT(y(Bone::Hips), y(Bone::LowerLegL));
    EXPECT_NEAR(y(Bone::FootL), 0.08f, 0.03f) << "ankles just above the ground";
    // Top of the head: joint height plus the local centre offset plus the radius, between 1.75 and
    // 1.85. The offset is added unrotated, so this must come before the character is turned.
    EXPECT_NEAR(y(Bone::Head) + Info(Bone::Head).centre.y + Info(Bone::Head).radius, 1.8f, 0.05f);
    EXPECT_LT(at(Bone::HandL).x, base.x);
    EXPECT_GT(at(Bone::HandR).x, base.x);
    EXPECT_LT(y(Bone::HandR), y(Bone::Hips)) << "arms hang at the sides";

    // Turning the character turns its bones; the feet point where it faces.
    character->transform().SetRotation(eng::Rotation::Euler(0, 90, 0));
    // The axis has unit length, so an x near 1 leaves almost nothing for y and z.
    const eng::Vec3 toes = bone(Bone::FootR).TransformDirection(Info(Bone::FootR).axis);
    EXPECT_NEAR(toes.x, 1.0f, 1e-4f);

    bone(Bone::Chest).SetLocalRotation(eng::Rotation::Euler(40, 0, 0));
    skeleton->ResetToRestPose();
    EXPECT_TRUE(eng::Rotation::Equal(bone(Bone::Chest).localRotation(), eng::Rotation::Identity));
}

TEST_F(SkeletonTest, MirrorPairsLeftAndRight) {
    for (int i = 0; i < eng::kBoneCount; ++i) {
        const Bone b = At(i);
        const Bone m = eng::Bones::Mirror(b);
        EXPECT_EQ(eng::Bones::Mirror(m), b);
        // A bone that is its own mirror has to lie on the centre line, since x = -x only holds at
        // 0.
        EXPECT_NEAR(Info(m).restPosition.x, -Info(b).restPosition.x, 1e-6f) << Info(b).name;
    }
    // The loop would accept any pairing with opposite x values, so one pair is pinned by name.
    EXPECT_EQ(eng::Bones::Mirror(Bone::UpperLegL), Bone::UpperLegR);
}

}  // namespace

// The resolved bones are the handles' objects, and a bone that dies reads null at once, in the same frame and in
// every later one, although the pointers were taken while it lived.
TEST_F(SkeletonTest, ResolvedBonesFollowTheirHandlesAndForgetADeadBone) {
    const auto& before = skeleton->resolvedBones();
    for (int i = 0; i < eng::kBoneCount; ++i) EXPECT_EQ(before[static_cast<size_t>(i)], skeleton->bone(At(i))) << i;

    eng::GameObject* other = eng::GameObject::Create("Unrelated");
    eng::Destroy(other);  // any death refreshes them; the bones themselves are untouched
    // Each check after a destroy calls resolvedBones() again instead of reading the reference
    // taken above.
    EXPECT_EQ(skeleton->resolvedBones()[static_cast<size_t>(Bone::HandR)], skeleton->bone(Bone::HandR));

    eng::Destroy(&skeleton->bone(Bone::HandL)->gameObject());
    EXPECT_EQ(skeleton->resolvedBones()[static_cast<size_t>(Bone::HandL)], nullptr) << "dead within the frame";
    world.Step();
    EXPECT_EQ(skeleton->resolvedBones()[static_cast<size_t>(Bone::HandL)], nullptr) << "and after it";
    // The hand's parent and the opposite hand must survive, so only the dead bone's entry is
    // cleared.
    EXPECT_NE(skeleton->resolvedBones()[static_cast<size_t>(Bone::LowerArmL)], nullptr);
    EXPECT_NE(skeleton->resolvedBones()[static_cast<size_t>(Bone::HandR)], nullptr);
}
