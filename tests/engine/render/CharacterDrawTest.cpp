// Characters are drawn from their CharacterMesh parts at their bones' world
// matrices; looks that share meshes share instanced batches.
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Mannequin.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Outline.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class CharacterDrawTest : public ::testing::Test {
protected:
    CharacterDrawTest() {
        eng::GameObject* go = eng::GameObject::Create("Camera");
        go->transform().SetPosition({0, 2, -10});
        camera = go->AddComponent<eng::Camera>();
    }

    eng::CharacterMesh* Spawn(const eng::Mannequin& look, const eng::Vec3& at) {
        eng::GameObject* go = eng::GameObject::Create("Character");
        go->transform().SetPosition(at);
        return eng::CharacterMesh::Create(*eng::Skeleton::Create(*go), look);
    }

    vorn::test::TestWorld world;
    eng::Camera* camera = nullptr;
    eng::DrawList list;
};

TEST_F(CharacterDrawTest, PartsAreDrawnAtTheirBonesAndIdenticalLooksShareBatches) {
    eng::CharacterMesh* a = Spawn(eng::Mannequin::Guard(eng::MaskShape::Circle), {-1, 0, 0});
    Spawn(eng::Mannequin::Guard(eng::MaskShape::Circle), {1, 0, 0});
    ASSERT_FALSE(a->parts().empty());
    list.Build(*camera);
    EXPECT_EQ(list.opaque().size(), a->parts().size());
    EXPECT_EQ(list.instanceCount(), 2 * a->parts().size());
    std::set<const eng::MeshData*> meshes;
    for (const eng::DrawBatch& b : list.opaque()) {
        EXPECT_EQ(b.instances.size(), 2u);
        meshes.insert(b.mesh.get());
    }
    // The first part's instance carries its bone's world matrix.
    const eng::BoneMesh& part = a->parts().front();
    bool found = false;
    for (const eng::DrawBatch& b : list.opaque()) {
        if (b.mesh != part.mesh) continue;
        for (const eng::DrawInstance& i : b.instances) found |= i.model == part.bone->localToWorldMatrix();
    }
    EXPECT_TRUE(found);
}

TEST_F(CharacterDrawTest, AnOutlinedCharacterOutlinesEveryPart) {
    eng::CharacterMesh* c = Spawn(eng::Mannequin::Contestant(7), {0, 0, 0});
    auto* outline = c->gameObject().AddComponent<eng::Outline>();
    outline->color = {1, 0, 0, 0.9f};
    list.Build(*camera);
    ASSERT_EQ(list.outlines().size(), 1u);
    EXPECT_EQ(list.outlines()[0].parts.size(), c->parts().size());
    c->gameObject().SetLayer(9);
    camera->cullingMask = ~(1u << 9);
    list.Build(*camera);
    EXPECT_TRUE(list.opaque().empty());
}

}  // namespace
