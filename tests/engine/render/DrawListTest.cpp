// What a camera would draw, gathered without GL: instanced batches, culling,
// transparency order, strips and outlines.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/mesh/Primitives.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using eng::Vec3;

// Batches are formed per mesh, so a test shares a mesh once and gives the same handle to each
// renderer that should fall into one batch.
eng::MeshHandle Share(eng::MeshData m) { return std::make_shared<const eng::MeshData>(std::move(m)); }

// The camera is left at the origin looking along +Z, so a mesh's z is its depth and a position
// doubles as the line of sight to it. Tests fill the world first and then call Build, which
// gathers everything anew.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        eng::GameObject* go = eng::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<eng::Camera>();
    }

    // The position is in world space even when a parent is given, because it is set after the
    // object has been attached.
    eng::MeshRenderer* Place(const eng::MeshHandle& mesh, const Vec3& at, eng::Transform* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::Create("Mesh", parent);
        go->transform().SetPosition(at);
        return go->AddComponent<eng::MeshRenderer>(mesh);
    }

    vorn::test::TestWorld world;
    eng::Camera* camera = nullptr;
    eng::DrawList list;
};

TEST_F(DrawListTest, ACrowdSharingPartMeshesIsOneBatchPerMesh) {
    // Six part meshes, 456 figures: six instanced batches whatever the crowd size.
    std::vector<eng::MeshHandle> parts;
    // Box sizes run from 0.2 to 0.7 in steps of 0.1, giving six separate meshes.
    for (int i = 0; i < 6; ++i) parts.push_back(Share(eng::Primitives::Box(Vec3(0.2f + 0.1f * i), eng::Color(1))));
    for (int n = 0; n < 456; ++n) {
        eng::GameObject* figure = eng::GameObject::Create("Figure");
        // Lays the crowd out in 24 columns, x from -12 to 11, and 456 / 24 = 19 rows, z from 60 to
        // 78. A figure outside the view would be culled and spoil the counts.
        figure->transform().SetPosition(Vec3((n % 24) - 12.0f, 0, 60 + (n / 24)));  // all in view
        for (const auto& part : parts) Place(part, figure->transform().position(), &figure->transform());
    }
    list.Build(*camera);
    ASSERT_EQ(list.opaque().size(), 6u);
    EXPECT_EQ(list.instanceCount(), 456u * 6u);
    for (const eng::DrawBatch& b : list.opaque()) EXPECT_EQ(b.instances.size(), 456u);
}

// Four cubes share one mesh and three must drop out, each for a different reason: behind, off to
// the side, or on a masked layer.
TEST_F(DrawListTest, CullsByLayerMaskAndByTheViewFrustum) {
    const auto cube = Share(eng::Primitives::Box(Vec3(1), eng::Color(1)));
    eng::MeshRenderer* front = Place(cube, {0, 0, 10});
    Place(cube, {0, 0, -10});   // behind
    Place(cube, {500, 0, 10});  // far off to the side
    // Stands well inside the view, so only the layer mask can remove it.
    eng::MeshRenderer* hidden = Place(cube, {1, 0, 10});
    hidden->gameObject().SetLayer(8);
    camera->cullingMask = ~(1u << 8);
    list.Build(*camera);
    ASSERT_EQ(list.opaque().size(), 1u);
    ASSERT_EQ(list.opaque()[0].instances.size(), 1u);
    // The matrix tells which cube survived, which the count alone would not.
    EXPECT_EQ(list.opaque()[0].instances[0].model, front->transform().localToWorldMatrix());

    front->SetEnabled(false);
    list.Build(*camera);
    EXPECT_TRUE(list.opaque().empty());
}

TEST_F(DrawListTest, TransparentMeshesComeBackToFront) {
    const auto cube = Share(eng::Primitives::Box(Vec3(1), eng::Color(1)));
    // Created at depths 5, 30 and 12, so neither creation order nor its reverse gives the expected
    // 30, 12, 5.
    for (float z : {5.0f, 30.0f, 12.0f}) Place(cube, {0, 0, z})->material.transparent = true;
    list.Build(*camera);
    // The cubes share a mesh but still come out as three entries, since each has to keep its own
    // place in the drawing order.
    ASSERT_EQ(list.transparent().size(), 3u);
    // Column 3 of the model matrix holds the translation, so this reads the cube's world z.
    EXPECT_FLOAT_EQ(list.transparent()[0].instances[0].model[3].z, 30);
    EXPECT_FLOAT_EQ(list.transparent()[1].instances[0].model[3].z, 12);
    EXPECT_FLOAT_EQ(list.transparent()[2].instances[0].model[3].z, 5);
    EXPECT_TRUE(list.opaque().empty());
}

// Three positions make two segments, and each becomes its own quad of six vertices with nothing
// added at the corner.
TEST_F(DrawListTest, LineSegmentsBecomeCameraFacingStripsOfTheirWidth) {
    eng::GameObject* go = eng::GameObject::Create("Laser");
    auto* line = go->AddComponent<eng::LineRenderer>();
    line->SetPositions({{-2, 0, 10}, {2, 0, 10}, {2, 3, 10}});
    line->SetWidth(0.2f);
    line->SetColor({1, 0, 0, 1});
    list.Build(*camera);
    const auto& v = list.blended();
    ASSERT_EQ(v.size(), 12u);  // two segments, two triangles each
    // Each strip widens across its segment and across the line of sight, so it faces the camera.
    const std::vector<std::pair<Vec3, Vec3>> segments{{{-2, 0, 10}, {2, 0, 10}}, {{2, 0, 10}, {2, 3, 10}}};
    for (size_t s = 0; s < segments.size(); ++s) {
        const auto& [p0, p1] = segments[s];
        // The first two vertices of each quad must be the two sides of the strip at one end; their
        // difference gives the width direction, and the checks depend on that vertex order.
        const Vec3 side = glm::normalize(v[6 * s + 1].position - v[6 * s].position);
        EXPECT_NEAR(glm::dot(side, glm::normalize(p1 - p0)), 0, 1e-4f);
        EXPECT_NEAR(glm::dot(side, glm::normalize((p0 + p1) * 0.5f)), 0, 1e-4f);  // the camera is at the origin
    }
    // The first strip is 0.2 tall around y = 0.
    float lo = 1e9f, hi = -1e9f;
    // The first segment runs along x and is seen along z, so its width lies along y, from -0.1 to
    // 0.1.
    for (size_t i = 0; i < 6; ++i) {
        lo = std::min(lo, v[i].position.y);
        hi = std::max(hi, v[i].position.y);
    }
    EXPECT_NEAR(hi - lo, 0.2f, 1e-4f);
    EXPECT_EQ(v[0].color, eng::Color(1, 0, 0, 1));
}

// The outline sits on the parent alone, yet the child's mesh joins the same entry, giving two
// parts in one outline. The third cube has no parent and stays out.
TEST_F(DrawListTest, OutlinesGatherTheMeshesOfTheObjectAndItsChildren) {
    const auto cube = Share(eng::Primitives::Box(Vec3(1), eng::Color(1)));
    eng::MeshRenderer* body = Place(cube, {0, 0, 10});
    Place(cube, {0, 1, 10}, &body->transform());
    Place(cube, {3, 0, 10});  // not outlined
    auto* outline = body->gameObject().AddComponent<eng::Outline>();
    outline->color = {1, 0, 0, 0.9f};
    outline->width = 4;
    list.Build(*camera);
    ASSERT_EQ(list.outlines().size(), 1u);
    EXPECT_EQ(list.outlines()[0].parts.size(), 2u);
    EXPECT_EQ(list.outlines()[0].color, outline->color);
    outline->width = 0;  // a zero-width outline draws nothing
    list.Build(*camera);
    EXPECT_TRUE(list.outlines().empty());
}

}  // namespace
