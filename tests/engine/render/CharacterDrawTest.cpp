// Characters are drawn from their CharacterMesh parts at their bones' world
// matrices; looks that share meshes share instanced batches; a character is
// culled whole, by a sphere that holds it in any pose; digits too small to
// read are skipped.
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Mannequin.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Outline.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// The camera stands at (0, 2, -10) and keeps its default rotation, looking along +Z. Tests hand it
// to Build directly, so it needs no tag. The same list is built several times within a test, and
// each Build must replace the earlier contents.
class CharacterDrawTest : public ::testing::Test {
protected:
    CharacterDrawTest() {
        eng::GameObject* go = eng::GameObject::Create("Camera");
        go->transform().SetPosition({0, 2, -10});
        camera = go->AddComponent<eng::Camera>();
    }

    // Places the object first, then puts the skeleton on it and the mesh on the skeleton. The
    // world owns the character; the returned pointer is only borrowed.
    eng::CharacterMesh* Spawn(const eng::Mannequin& look, const eng::Vec3& at) {
        eng::GameObject* go = eng::GameObject::Create("Character");
        go->transform().SetPosition(at);
        return eng::CharacterMesh::Create(*eng::Skeleton::Create(*go), look);
    }

    vorn::test::TestWorld world;
    eng::Camera* camera = nullptr;
    eng::DrawList list;
};

// Two identical guards must not add batches, only instances: a mesh used twice in one figure ends
// up in one batch with four.
TEST_F(CharacterDrawTest, PartsAreDrawnAtTheirBonesAndIdenticalLooksShareBatches) {
    eng::CharacterMesh* a = Spawn(eng::Mannequin::Guard(eng::MaskShape::Circle), {-1, 0, 0});
    Spawn(eng::Mannequin::Guard(eng::MaskShape::Circle), {1, 0, 0});
    ASSERT_FALSE(a->parts().empty());
    std::map<const eng::MeshData*, size_t> uses;  // mirror limbs share a mesh
    // Counts how often one figure uses each mesh, which gives both the number of batches and the
    // size of each.
    for (const eng::BoneMesh& part : a->parts()) ++uses[part.mesh.get()];
    list.Build(*camera);
    EXPECT_EQ(list.opaque().size(), uses.size());
    EXPECT_EQ(list.instanceCount(), 2 * a->parts().size());
    for (const eng::DrawBatch& b : list.opaque()) EXPECT_EQ(b.instances.size(), 2 * uses[b.mesh.get()]);
    // Every part's instance carries its bone's world matrix and its tint.
    for (const eng::BoneMesh& part : a->parts()) {
        bool found = false;
        for (const eng::DrawBatch& b : list.opaque()) {
            if (b.mesh != part.mesh) continue;
            for (const eng::DrawInstance& i : b.instances) {
                // The matrices are compared exactly, so the bone's matrix has to arrive in the
                // instance unchanged.
                found |= i.model == part.bone->localToWorldMatrix() && i.color == part.tint;
            }
        }
        EXPECT_TRUE(found) << part.mesh->name;
    }
}

// Covers both ways to hide a figure, switching off the component and deactivating its object.
TEST_F(CharacterDrawTest, OnlyEnabledCharactersAreDrawn) {
    eng::CharacterMesh* c = Spawn(eng::Mannequin::Soldier(), {0, 0, 0});
    c->SetEnabled(false);
    list.Build(*camera);
    EXPECT_TRUE(list.opaque().empty());
    c->SetEnabled(true);
    list.Build(*camera);
    EXPECT_EQ(list.instanceCount(), c->parts().size());
    c->gameObject().SetActive(false);
    list.Build(*camera);
    EXPECT_TRUE(list.opaque().empty());
}

// Culling is all or nothing, so a count is either every part or zero. At an aspect of 0.5625 the
// edge is 10 * 0.577 * 0.5625 = 3.25 from the middle.
TEST_F(CharacterDrawTest, ACharacterIsCulledWholeByASphereThatHoldsItInAnyPose) {
    // The camera at (0, 2, -10) looks along +Z with a 60 degree vertical view.
    const float edge = 10 * std::tan(glm::radians(30.0f)) * camera->aspect();  // half the view's width at z = 0
    struct Case {
        const char* name;
        eng::Vec3 at;
        std::optional<eng::Vec3> handAt;  // where a flung ragdoll's hand ended up
        bool drawn;
    };
    // The side cases stand 2 units beyond the left edge. In the second of them one hand is set 0.5
    // inside it, which must bring back the whole figure.
    const std::vector<Case> cases = {
        {"in view", {0, 0, 0}, {}, true},
        {"behind the camera", {0, 0, -20}, {}, false},
        {"off to the side", {-edge - 2, 0, 0}, {}, false},
        {"off to the side, its hand flung into view", {-edge - 2, 0, 0}, eng::Vec3(-edge + 0.5f, 1, 0), true},
        {"half in view", {-edge, 0, 0}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::CharacterMesh* character = Spawn(eng::Mannequin::Contestant(12), c.at);
        // Moves a single bone while the root stays put, so a sphere of fixed size around the root
        // would wrongly cull this case.
        if (c.handAt) character->GetComponent<eng::Skeleton>()->bone(eng::Bone::HandL)->SetPosition(*c.handAt);
        list.Build(*camera);
        EXPECT_EQ(list.instanceCount(), c.drawn ? character->parts().size() : 0u);
        // The instance count covers the whole world, so this figure must be gone before the next
        // case spawns its own.
        eng::World::Current().Destroy(character->gameObject());
        world.Step();
    }
}

// The number 123 has three digits and is worn twice, as a small badge and as a large back number,
// which makes six decal parts.
TEST_F(CharacterDrawTest, DigitsTooSmallToReadAreSkipped) {
    eng::CharacterMesh* near = Spawn(eng::Mannequin::Contestant(123), {0, 0, -5});
    size_t digits = 0;
    for (const eng::BoneMesh& part : near->parts()) digits += part.decal > 0 ? 1 : 0;
    ASSERT_EQ(digits, 6u);
    list.Build(*camera);
    EXPECT_EQ(list.instanceCount(), near->parts().size()) << "close by, every digit shows";
    // Far down the view the small badge goes first, then the back number too;
    // the figure itself always stays.
    std::vector<size_t> drawn;
    // With the camera at z = -10 these are distances of 25, 70 and 410.
    for (float z : {20.0f, 60.0f, 400.0f}) {
        near->transform().SetPosition({0, 0, z});
        list.Build(*camera);
        drawn.push_back(list.instanceCount());
    }
    EXPECT_EQ(drawn[0], near->parts().size() - 3);
    EXPECT_EQ(drawn[2], near->parts().size() - 6);
    // The middle distance is left loose: the back number may or may not still be drawn there.
    EXPECT_GE(drawn[1], drawn[2]);
}

TEST_F(CharacterDrawTest, AnOutlinedCharacterOutlinesEveryPartButItsDigits) {
    eng::CharacterMesh* c = Spawn(eng::Mannequin::Contestant(7), {0, 0, 0});
    auto* outline = c->gameObject().AddComponent<eng::Outline>();
    outline->color = {1, 0, 0, 0.9f};
    list.Build(*camera);
    ASSERT_EQ(list.outlines().size(), 1u);
    // Leaving out the digits, a figure has one part per bone, so the bone count is the expected
    // number of outlined parts.
    EXPECT_EQ(list.outlines()[0].parts.size(), static_cast<size_t>(eng::kBoneCount)) << "digits add no silhouette";
    c->gameObject().SetLayer(9);
    // Clears bit 9, the bit of the layer just assigned. The layer of the object holding the mesh
    // decides for all its parts.
    camera->cullingMask = ~(1u << 9);
    list.Build(*camera);
    EXPECT_TRUE(list.opaque().empty());
}

}  // namespace
