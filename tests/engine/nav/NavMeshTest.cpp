// The scene's walkable mesh: what it is built from, its queries, and a new
// mesh for every loaded scene.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestField.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::NavMesh;
using eng::NavMeshHit;
using eng::Vec3;
using vorn::test::NavAgentAt;
using vorn::test::NavBox;
using vorn::test::NavGround;
using vorn::test::NavWall;

namespace {

constexpr int kSceneA = 960;
constexpr int kSceneB = 961;

class NavMeshes : public ::testing::Test {
protected:
    vorn::test::TestWorld world;
};

// One query and its answer. When nothing should be found, the expected point is not looked at.
struct SampleCase {
    std::string name;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;  // when found
};

TEST_F(NavMeshes, SamplePositionFindsTheClosestWalkablePoint) {
    NavGround(40, 60);
    NavWall({0, 0, 0}, 4, 4);                                   // x, z in [-2, 2]
    // The box is centred at y = 0.15 and 0.3 high, so it stands on the ground and covers x from 13
    // to 17. The last argument makes it an obstacle instead of ground.
    NavBox("Kerb", {15, 0.15f, 20}, {4, 0.3f, 4}, false);       // low, still an obstacle
    NavMesh& mesh = NavMesh::ForActiveScene();
    // There is no agent here to trigger the build, so it is asked for directly.
    ASSERT_TRUE(mesh.Build());
    EXPECT_GT(mesh.polygonCount(), 0);

    // Walkable ground ends 0.4 m short of an edge or obstacle: the field's 20 becomes 19.6, the
    // wall's 2 becomes 2.4 and the low box's 17 becomes 17.4. The point inside the wall is
    // therefore 2.4 m from the nearest ground, beyond its limit of 1.
    const std::vector<SampleCase> cases = {
        {"on the ground", {5, 0, 5}, 0.5f, true, {5, 0, 5}},
        {"above the ground", {5, 1.5f, 5}, 2.0f, true, {5, 0, 5}},
        {"too far above", {5, 1.5f, 5}, 1.0f, false, {}},
        {"outside the field", {30, 0, 0}, 5.0f, false, {}},
        {"next to the field", {21, 0, 0}, 2.0f, true, {19.6f, 0, 0}},
        {"inside the wall", {0, 0, 0}, 1.0f, false, {}},
        {"beside the wall, kept a radius away", {2.1f, 0, 0}, 1.0f, true, {2.4f, 0, 0}},
        {"on the low obstacle", {15, 0.3f, 20}, 1.0f, false, {}},
        {"beside the low obstacle", {17.2f, 0, 20}, 1.0f, true, {17.4f, 0, 20}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        EXPECT_EQ(mesh.SamplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        // The tolerance is below the 0.4 m inset, so an uncarved edge at the field's rim or at the
        // wall would still fail.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.21f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.05f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.21f);
        // Measured from the query point in three dimensions, so a point 1.5 m above the ground
        // reports about 1.5.
        EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-4f);
    }
}

TEST_F(NavMeshes, SourcesFollowTheirObjectsTransform) {
    // A ground tile turned 90 degrees and scaled: 10 x 2 local becomes 4 x 20 in the world.
    eng::GameObject* tile = NavBox("Tile", {50, 0, 0}, {10, 1, 2}, true);
    tile->transform().SetRotation(eng::Rotation::Euler(0, 90, 0));
    tile->transform().SetLocalScale({1, 1, 2});
    NavMesh& mesh = NavMesh::ForActiveScene();
    ASSERT_TRUE(mesh.Build());
    NavMeshHit hit;
    // Holds only if the rotation is applied: unturned, the tile would reach just 2 m from its
    // centre along z. The query at x = 54 below is the opposite case, on the unturned tile but off
    // the turned one.
    EXPECT_TRUE(mesh.SamplePosition({50, 0.5f, 4}, 0.2f, hit));
    EXPECT_NEAR(hit.position.y, 0.5f, 0.05f) << "top of the box";
    EXPECT_FALSE(mesh.SamplePosition({54, 0.5f, 0}, 0.5f, hit));
}

TEST_F(NavMeshes, CalculatePathGoesAroundObstacles) {
    NavGround(40, 60);
    NavWall({0, 0, 0}, 20, 1);
    NavMesh& mesh = NavMesh::ForActiveScene();
    ASSERT_TRUE(mesh.Build());
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.CalculatePath({0, 0, -5}, {0, 0, 5}, corners));
    // A straight path has just its two ends, so a detour needs at least one corner more.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(glm::distance(corners.front(), Vec3(0, 0, -5)), 0, 0.05f);
    EXPECT_NEAR(glm::distance(corners.back(), Vec3(0, 0, 5)), 0, 0.05f);
    bool roundTheEnd = false;
    for (const Vec3& c : corners) roundTheEnd = roundTheEnd || std::abs(c.x) >= 10.0f;
    EXPECT_TRUE(roundTheEnd);

    // An enclosed area cannot be reached; the path stops at the closest point.
    NavWall({15, 0, 25}, 6, 0.5f);
    // The four walls close a square round (15, 0, 22), about 3 m from its centre on each side.
    NavWall({15, 0, 19}, 6, 0.5f);
    NavWall({12, 0, 22}, 0.5f, 6);
    NavWall({18, 0, 22}, 0.5f, 6);
    ASSERT_TRUE(mesh.Build());
    // False here does not mean an empty result: the corners still lead to the nearest reachable
    // point. That point is outside the square, hence more than 2 m from the goal.
    EXPECT_FALSE(mesh.CalculatePath({0, 0, 10}, {15, 0, 22}, corners));
    ASSERT_FALSE(corners.empty());
    EXPECT_GT(glm::distance(corners.back(), Vec3(15, 0, 22)), 2.0f);
}

TEST_F(NavMeshes, RaycastStopsAtCarvedEdges) {
    NavGround(40, 60);
    NavWall({0, 0, 0}, 20, 1);
    NavMesh& mesh = NavMesh::ForActiveScene();
    ASSERT_TRUE(mesh.Build());
    NavMeshHit hit;
    // True means the line was blocked, not that it got through.
    EXPECT_TRUE(mesh.Raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_TRUE(hit.hit);
    // The near face is at z = -0.5, and the 0.4 m inset moves the edge to -0.9.
    EXPECT_NEAR(hit.position.z, -0.9f, 0.25f) << "the wall face plus the agent radius";
    EXPECT_FALSE(mesh.Raycast({15, 0, -5}, {15, 0, 5}, hit));
    // The same hit object is used again, so a clear line must reset the flag and report its own
    // end point.
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.z, 5.0f, 1e-3f);
}

TEST_F(NavMeshes, RebuildKeepsAgentsAndTheirDestinations) {
    NavGround(40, 60);
    eng::NavMeshAgent* agent = NavAgentAt({0, 0, -10});
    ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
    world.RunFor(1.0);
    NavWall({0, 0, 0}, 10, 1);  // put in later: only a rebuild sees it
    // Replaces the mesh under a walking agent. The agent must be placed on the new mesh and find a
    // new path to its old destination, since the wall now crosses its line.
    ASSERT_TRUE(NavMesh::ForActiveScene().Build());
    EXPECT_TRUE(agent->isOnNavMesh());
    bool crossedWall = false;
    const bool reached = world.RunUntil(
        [&] {
            const Vec3 p = agent->transform().position();
            crossedWall = crossedWall || (std::abs(p.x) < 5.0f && std::abs(p.z) < 0.5f);
            return glm::distance(p, Vec3(0, 0, 10)) < 0.1f;
        },
        20);
    EXPECT_TRUE(reached);
    EXPECT_FALSE(crossedWall);
}

TEST_F(NavMeshes, EachLoadedSceneGetsItsOwnMesh) {
    // Scene A relies on the first agent building the mesh; B builds it explicitly.
    eng::SceneManager::Register(kSceneA, "NavA", [](eng::Scene&) {
        NavGround(40, 60);
        NavAgentAt({0, 0, -10}, "Runner")->SetSpeed(5);
    });
    eng::SceneManager::Register(kSceneB, "NavB", [](eng::Scene&) {
        // The last two arguments are the centre, so this ground covers x from 190 to 210 and
        // shares nothing with scene A's.
        NavGround(20, 20, 200, 0);
        NavWall({200, 0, 0}, 10, 1);
        NavAgentAt({200, 0, -5}, "Runner");
        // The agent above already exists when this build runs, and it must still be counted once.
        NavMesh::BuildForActiveScene();
    });
    // Looks the agent up on every call, because loading a scene replaces its objects and a kept
    // pointer would go stale.
    const auto runner = [] {
        return eng::SceneManager::GetActiveScene().Find("Runner")->GetComponent<eng::NavMeshAgent>();
    };

    world.world().LoadScene(kSceneA);
    ASSERT_TRUE(runner()->isOnNavMesh());
    ASSERT_TRUE(runner()->SetDestination({0, 0, 10}));
    world.RunFor(1.0);
    NavMeshHit hit;
    // Shows that the origin is walkable in scene A, which gives the failed query in scene B its
    // meaning.
    EXPECT_TRUE(NavMesh::ForActiveScene().SamplePosition({0, 0, 0}, 0.5f, hit));

    world.world().LoadScene(kSceneB);
    // Fetched after the load, as it belongs to scene B; it is not used again once the next scene
    // is loaded.
    NavMesh& b = NavMesh::ForActiveScene();
    EXPECT_TRUE(b.isBuilt());
    EXPECT_FALSE(b.SamplePosition({0, 0, 0}, 0.5f, hit)) << "scene A's ground is gone";
    EXPECT_TRUE(b.SamplePosition({205, 0, 5}, 0.5f, hit));
    EXPECT_EQ(b.crowdAgentCount(), 1);
    ASSERT_TRUE(runner()->SetDestination({200, 0, 5}));
    EXPECT_TRUE(world.RunUntil(
        [&] { return glm::distance(runner()->transform().position(), Vec3(200, 0, 5)) < 0.1f; }, 15));

    world.world().LoadScene(kSceneA);  // and back: built again from scratch
    EXPECT_TRUE(runner()->isOnNavMesh());
    EXPECT_TRUE(runner()->SetDestination({0, 0, 10}));
    world.RunFor(0.5);
    // The agent was created anew at z = -10, so any greater value shows that it walks on the
    // rebuilt mesh.
    EXPECT_GT(runner()->transform().position().z, -10.0f);
}

}  // namespace
