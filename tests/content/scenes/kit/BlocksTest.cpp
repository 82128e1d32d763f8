// The block: which parts each flag gives it, where its colour goes, and that the parts do their jobs (rays stop
// on a collider, the navigation mesh lies on a walkable top and is carved round an obstacle).
#include "content/scenes/kit/Blocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/mesh/MeshData.h"
#include "engine/mesh/Primitives.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

using eng::Color;
using eng::Vec3;

// The tests build boxes, flat paint and plain visuals through Blocks into the active scene of a
// TestWorld, then read back the components of the object returned. Most look only at the parts:
// collider, navigation source, renderer and body, with their sizes and colours. The last one sets
// three boxes together, builds the navigation mesh, steps the world and queries the result with
// rays and sampled points. Each test, and each row of the first, has a world of its own, so no
// block meets another test's.
constexpr Color kRed{0.9f, 0.1f, 0.2f, 1};

eng::Scene& Active(TestWorld& w) { return w.world().activeScene(); }

// A row serves twice: its flags go into the options and then say which components must exist.
// isStatic is read the other way round, since it is the block that is not static that carries a
// Rigidbody.
struct PartsCase {
    const char* what;
    bool collider, navigation, visible, isStatic;
};

TEST(Blocks, EachFlagAddsItsPartAndNothingElse) {
    // Across the rows each flag is seen both on and off, so a part that ignored its flag would
    // fail at least one of them.
    const PartsCase cases[] = {
        {"a full block", true, true, true, true},
        {"an obstacle that does not show", true, true, false, true},
        {"a look without collider or navigation", false, false, true, true},
        {"a moving block", true, false, true, false},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        BlockOptions block;
        block.name = "Box";
        block.position = {1, 2, 3};
        // Three different sides, so that swapped axes would show.
        block.size = {2, 4, 6};
        block.layer = "Obstacle";
        block.walkable = true;
        block.collider = c.collider;
        block.navigation = c.navigation;
        block.visible = c.visible;
        block.isStatic = c.isStatic;
        eng::GameObject* go = Blocks::Box(Active(world), block);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), "Box");
        EXPECT_EQ(go->transform().position(), Vec3(1, 2, 3));
        EXPECT_EQ(go->layer(), eng::LayerMask::NameToLayer("Obstacle"));

        auto* collider = go->GetComponent<eng::BoxCollider>();
        // Checks presence and absence alike. The null test below only skips the details when the
        // part is rightly absent.
        ASSERT_EQ(collider != nullptr, c.collider);
        if (collider != nullptr) {
            EXPECT_EQ(collider->size(), block.size);
        }
        auto* nav = go->GetComponent<eng::NavMeshSource>();
        ASSERT_EQ(nav != nullptr, c.navigation);
        if (nav != nullptr) {
            // The centre is relative to the object: it is zero although the block stands at (1, 2,
            // 3).
            EXPECT_EQ(nav->center, Vec3(0));
            EXPECT_EQ(nav->size, block.size);
            EXPECT_TRUE(nav->walkable);
        }
        auto* renderer = go->GetComponent<eng::MeshRenderer>();
        ASSERT_EQ(renderer != nullptr, c.visible);
        if (renderer != nullptr) {
            Vec3 lo, hi;
            renderer->mesh->Bounds(lo, hi);
            // The size is built into the vertices: the mesh's own bounds already span 2 by 4 by 6.
            EXPECT_EQ(hi - lo, block.size);
        }
        auto* body = go->GetComponent<eng::Rigidbody>();
        ASSERT_EQ(body != nullptr, !c.isStatic);
        if (body != nullptr) {
            // Kinematic, so the block is moved by code and not by gravity or collisions.
            EXPECT_TRUE(body->isKinematic());
        }
    }
}

TEST(Blocks, BakedColourLivesInTheVerticesATintInTheMaterial) {
    TestWorld world;
    BlockOptions block;
    block.color = kRed;
    const eng::MeshRenderer* baked = Blocks::Box(Active(world), block)->GetComponent<eng::MeshRenderer>();
    // The same options are used again, so the second block differs from the first only in paint
    // and transparency. The first left paint at its default, which bakes the colour.
    block.paint = BlockPaint::Tint;
    block.transparent = true;
    const eng::MeshRenderer* tinted = Blocks::Box(Active(world), block)->GetComponent<eng::MeshRenderer>();

    // The colour is held in one place only; the other stays white. Here the material is white and
    // the vertices are red, and for the tint it is the reverse.
    EXPECT_EQ(baked->material.color, Color(1));
    EXPECT_FALSE(baked->material.transparent);
    EXPECT_EQ(tinted->material.color, kRed);
    EXPECT_TRUE(tinted->material.transparent);
    for (const eng::Vertex& v : baked->mesh->vertices) EXPECT_EQ(v.color, kRed);
    for (const eng::Vertex& v : tinted->mesh->vertices) EXPECT_EQ(v.color, Color(1));
    // Either way the same box: the two meshes differ in colour only.
    ASSERT_EQ(baked->mesh->vertices.size(), tinted->mesh->vertices.size());
    // The sizes were asserted equal just above, so one index is valid in both meshes.
    for (size_t i = 0; i < baked->mesh->vertices.size(); ++i) {
        EXPECT_EQ(baked->mesh->vertices[i].position, tinted->mesh->vertices[i].position);
    }
}

TEST(Blocks, PaintIsAFlatRectangleUnderItsParentWithNoCollider) {
    TestWorld world;
    eng::GameObject* parent = Active(world).CreateGameObject("Map");
    eng::GameObject* lane = Blocks::Paint(Active(world), "Lane", &parent->transform(), 10, 56, kRed, {0, 0.01f, 26});
    EXPECT_EQ(lane->transform().parent(), &parent->transform());
    EXPECT_EQ(lane->transform().position(), Vec3(0, 0.01f, 26));
    EXPECT_EQ(lane->GetComponent<eng::BoxCollider>(), nullptr);
    EXPECT_EQ(lane->GetComponent<eng::NavMeshSource>(), nullptr);
    const eng::MeshRenderer* renderer = lane->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    Vec3 lo, hi;
    renderer->mesh->Bounds(lo, hi);
    // The two numbers passed are the extent along x, 10, and along z, 56; the height is zero.
    EXPECT_EQ(hi - lo, Vec3(10, 0, 56));
    EXPECT_EQ(renderer->mesh->vertices.front().color, kRed);
}

TEST(Blocks, AVisualShowsAnyMeshAndNothingElse) {
    TestWorld world;
    auto disc = eng::Primitives::Disc(2, kRed, 16);
    // Counted before the mesh is moved into the call, after which disc can no longer be relied on.
    const size_t vertices = disc.vertices.size();
    eng::GameObject* go = Blocks::Visual(Active(world), "Track", nullptr, std::move(disc), {1, 0.01f, 2});
    EXPECT_EQ(go->transform().position(), Vec3(1, 0.01f, 2));
    ASSERT_NE(go->GetComponent<eng::MeshRenderer>(), nullptr);
    EXPECT_EQ(go->GetComponent<eng::MeshRenderer>()->mesh->vertices.size(), vertices);
    EXPECT_EQ(go->GetComponent<eng::BoxCollider>(), nullptr);
    EXPECT_EQ(go->GetComponent<eng::NavMeshSource>(), nullptr);
}

// A ground block with a wall on it: the wall stops a ray that a look of the same wall beside it lets through, and the
// walkable mesh covers the ground but not the wall's foot.
TEST(Blocks, RaysStopOnCollidersAndTheWalkableMeshLiesOnTheGround) {
    TestWorld world;
    eng::Scene& scene = Active(world);
    BlockOptions ground;
    ground.name = "Ground";
    // Centred at -0.5 with a height of 1, the ground has its top at y = 0, the height sampled
    // below.
    ground.position = {0, -0.5f, 0};
    ground.size = {20, 1, 20};
    ground.walkable = true;
    ground.layer = "Ground";
    Blocks::Box(scene, ground);
    BlockOptions wall;
    wall.name = "Wall";
    // The wall spans x -2 to 2, y 0 to 2 and z 4.5 to 5.5, so it stands exactly on the ground.
    wall.position = {0, 1, 5};
    wall.size = {4, 2, 1};
    wall.layer = "Obstacle";
    eng::GameObject* wallGo = Blocks::Box(scene, wall);
    BlockOptions look = wall;
    // Moved to x = 6 the look spans x 4 to 8, clear of the wall's edge at 2, so a ray down its
    // middle cannot meet the wall.
    look.position = {6, 1, 5};
    look.collider = look.navigation = false;
    Blocks::Box(scene, look);
    // Built once all three blocks are in the scene, so that both the ground and the wall are taken
    // in.
    ASSERT_TRUE(eng::NavMesh::Of(scene).Build());
    world.Step(2);  // the colliders join the physics world

    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(Vec3(0, 1, -5), Vec3(0, 0, 1), hit, 50));
    EXPECT_EQ(hit.transform(), &wallGo->transform());
    // The ray runs along z at y = 1 and meets the wall's near face at 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_FALSE(eng::Physics::Raycast(Vec3(6, 1, -5), Vec3(0, 0, 1), hit, 50));  // through the look

    eng::NavMeshHit onGround;
    // Well inside the ground, which reaches 10 each way, and far from the wall.
    ASSERT_TRUE(eng::NavMesh::Of(scene).SamplePosition({-6, 0, -6}, 0.5f, onGround));
    EXPECT_NEAR(onGround.position.y, 0, 0.2f);
    eng::NavMeshHit atWall;
    // The search radius of 0.3 is less than the wall's half depth of 0.5, so from the middle of
    // its foot the open ground is out of reach and a hit would mean the mesh runs under the wall.
    EXPECT_FALSE(eng::NavMesh::Of(scene).SamplePosition({0, 0, 5}, 0.3f, atWall));
}

}  // namespace
}  // namespace vorn::test
