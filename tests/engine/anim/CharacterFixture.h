/*
 * Builds a fresh game object, puts a skeleton on it and then adds an animator, once before each
 * test. A test drives the animator, lets time pass in the world and reads the bones back as
 * transforms, world positions or local rotations. The pointers stay null until SetUp has run.
 */
#pragma once
// A character in a headless world: skeleton, animator and (optionally) a look.
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>

namespace vorn::test {

class CharacterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        character = eng::GameObject::Create("Character");
        skeleton = eng::Skeleton::Create(*character);
        animator = character->AddComponent<eng::Animator>();
    }

    eng::Transform& bone(eng::Bone b) const { return *skeleton->bone(b); }
    eng::Vec3 at(eng::Bone b) const { return bone(b).position(); }

    // Entry i belongs to Bones::At(i), so two snapshots can be compared index by index.
    std::array<eng::Quat, eng::kBoneCount> LocalRotations() const {
        std::array<eng::Quat, eng::kBoneCount> r;
        for (int i = 0; i < eng::kBoneCount; ++i) r[i] = skeleton->bone(eng::Bones::At(i))->localRotation();
        return r;
    }

    void Seconds(double s) { world.RunFor(s); }

    TestWorld world;
    eng::GameObject* character = nullptr;
    eng::Skeleton* skeleton = nullptr;
    eng::Animator* animator = nullptr;
};

}  // namespace vorn::test
