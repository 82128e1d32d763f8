// Agents walking the scene's mesh: paths around obstacles, stopping, speed,
// leaving and rejoining the crowd, and agents that are not on the mesh.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestField.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using eng::NavMeshAgent;
using eng::Vec3;
using vorn::test::FlatDistance;
using vorn::test::NavAgentAt;
using vorn::test::NavGround;
using vorn::test::NavWall;

namespace {

// Close enough for the game's "reached the destination" check (0.1 m, squared).
constexpr float kReached = 0.1f;

// gtest makes a new fixture for each test, so every test gets its own TestWorld. Put ground and
// walls in before the first agent: creating that agent builds the mesh, and geometry added later
// is not seen until a rebuild.
class NavAgents : public ::testing::Test {
protected:
    // A 40 x 60 m field with a 20 m wall across the middle (z = 0, x in [-10, 10]).
    void MakeField() {
        NavGround(40, 60);
        NavWall({0, 0, 0}, 20, 1);
    }

    // Steps the world until the agent is within kReached of the target, and returns false if the
    // simulated seconds run out first. The distance includes height, so an agent floating more
    // than 0.1 m above the target never counts as arrived.
    bool Reaches(NavMeshAgent& agent, const Vec3& target, double seconds) {
        return world.RunUntil([&] { return glm::distance(agent.transform().position(), target) < kReached; },
                              seconds);
    }

    vorn::test::TestWorld world;
};

// Start and target face each other across the middle of the wall, so the straight line is blocked
// and the agent has to pass x = 10 or x = -10 to get there.
TEST_F(NavAgents, WalksAroundAnObstacleToItsDestination) {
    MakeField();
    NavMeshAgent* agent = NavAgentAt({0, 0, -5});
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vec3 target(0, 0, 5);
    ASSERT_TRUE(agent->SetDestination(target));

    float widest = 0;
    bool enteredWall = false;
    const bool reached = world.RunUntil(
        [&] {
            // Sampling inside the condition looks at the positions along the way, not just at the
            // last one, so a short cut through the wall is noticed.
            const Vec3 p = agent->transform().position();
            widest = std::max(widest, std::abs(p.x));
            enteredWall = enteredWall || (std::abs(p.x) < 10.0f && std::abs(p.z) < 0.5f);
            return glm::distance(p, target) < kReached;
        },
        30);
    EXPECT_TRUE(reached) << "ended at x=" << agent->transform().position().x << " z=" << agent->transform().position().z;
    EXPECT_GT(widest, 10.0f) << "went round the end of the wall";
    EXPECT_FALSE(enteredWall);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f) << "stands on the ground's top";
    // Arriving does not drop the path: it stays set with almost nothing left to walk.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LE(agent->remainingDistance(), kReached);
}

TEST_F(NavAgents, StopKeepsTheDestinationAndResumeGoesOn) {
    NavGround(40, 60);
    NavMeshAgent* agent = NavAgentAt({0, 0, -10});
    const Vec3 target(0, 0, 10);
    ASSERT_TRUE(agent->SetDestination(target));
    world.RunFor(1.0);
    agent->SetIsStopped(true);
    world.RunFor(1.5);  // braking
    // Taken only after the braking time, so the next second measures standing still and not the
    // slowdown.
    const Vec3 stoppedAt = agent->transform().position();
    world.RunFor(1.0);
    EXPECT_LT(glm::distance(agent->transform().position(), stoppedAt), 1e-3f);
    EXPECT_LT(eng::Vector::Magnitude(agent->velocity()), 1e-3f);
    // Without this, an agent that never set off would pass the checks above.
    EXPECT_GT(stoppedAt.z, -9.0f) << "it had walked before the stop";
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->destination(), target);

    agent->SetIsStopped(false);
    EXPECT_TRUE(Reaches(*agent, target, 15));
}

// Ways of keeping an agent with a destination where it is.
struct StandCase {
    std::string name;
    std::function<void(NavMeshAgent&)> before;  // before SetDestination
    // Runs once the destination has been accepted. The path reset needs this place, since earlier
    // there would be no path to drop.
    std::function<void(NavMeshAgent&)> after;
};

TEST_F(NavAgents, AgentsThatMayNotMoveStand) {
    const std::vector<StandCase> cases = {
        {"speed 0", [](NavMeshAgent& a) { a.SetSpeed(0); }, [](NavMeshAgent&) {}},
        {"stopped first", [](NavMeshAgent& a) { a.SetIsStopped(true); }, [](NavMeshAgent&) {}},
        {"path reset", [](NavMeshAgent&) {}, [](NavMeshAgent& a) { a.ResetPath(); }},
        {"time frozen", [](NavMeshAgent&) { eng::Time::SetTimeScale(0); }, [](NavMeshAgent&) {}},
    };
    NavGround(40, 60);
    float x = -15;
    for (const StandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The agents stand at x = -9, -3, 3 and 9. Earlier ones stay in the scene, so the gap
        // keeps them out of each other's way.
        NavMeshAgent* agent = NavAgentAt({x += 6, 0, -10}, c.name);
        const Vec3 start = agent->transform().position();
        c.before(*agent);
        // Accepting a destination and being able to walk there are separate: the call succeeds
        // even at speed 0 or while stopped.
        EXPECT_TRUE(agent->SetDestination({start.x, 0, 10}));
        c.after(*agent);
        world.RunFor(2.0);
        EXPECT_LT(glm::distance(agent->transform().position(), start), 1e-4f);
        EXPECT_TRUE(agent->isOnNavMesh());
        // The time scale is global and not part of the agent, so it is put back after each case; a
        // case added after the frozen one would otherwise stand for the wrong reason. The checks
        // above are EXPECTs, so this line is reached even when they fail.
        eng::Time::SetTimeScale(1);
    }
}

TEST_F(NavAgents, SpeedBoundsHowFarItWalks) {
    NavGround(40, 60);
    NavMeshAgent* agent = NavAgentAt({0, 0, -25});
    agent->SetSpeed(2.0f);
    // At this acceleration 2 m/s is reached in about 0.02 s, so five seconds come to almost
    // exactly 10 m. The goal is 50 m away, so braking does not come into it.
    agent->SetAcceleration(100.0f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 25}));
    world.RunFor(5.0);
    const float walked = agent->transform().position().z + 25.0f;
    EXPECT_GT(walked, 9.0f);
    EXPECT_LE(walked, 10.05f);
    EXPECT_NEAR(eng::Vector::Magnitude(agent->velocity()), 2.0f, 0.05f);
}

TEST_F(NavAgents, StoppingDistanceEndsThatFarShort) {
    NavGround(40, 60);
    for (float stopping : {0.0f, 2.0f}) {
        SCOPED_TRACE(stopping);
        // The two agents walk at x = 0 and x = 10, so the second does not run into the first,
        // which is still standing at its own goal.
        NavMeshAgent* agent = NavAgentAt({stopping * 5, 0, -10});
        agent->SetStoppingDistance(stopping);
        const Vec3 target(stopping * 5, 0, 5);
        ASSERT_TRUE(agent->SetDestination(target));
        world.RunFor(10.0);
        // With a stopping distance of 2 and a goal at z = 5, the agent should come to rest near z
        // = 3.
        EXPECT_NEAR(glm::distance(agent->transform().position(), target), stopping, 0.1f);
        EXPECT_LT(eng::Vector::Magnitude(agent->velocity()), 0.05f);
    }
}

TEST_F(NavAgents, TurnsTowardItsVelocityAtItsAngularSpeed) {
    NavGround(40, 60);
    NavMeshAgent* agent = NavAgentAt({-10, 0, 0});  // faces +z
    agent->SetAngularSpeed(90);
    // The velocity points along +x almost at once, so the yaw measured below shows the turning
    // rate and not how quickly the agent changes course.
    agent->SetAcceleration(1000);
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));  // wants to face +x, a quarter turn
    world.RunFor(0.5);
    const float yaw = agent->transform().eulerAngles().y;
    EXPECT_GT(yaw, 30.0f);
    EXPECT_LT(yaw, 46.0f) << "90 degrees per second for half a second";
    world.RunFor(1.0);
    // A quarter turn takes one second at this rate. After 1.5 s it must be complete and must not
    // have swung past 90.
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(NavAgents, PathIsReportedWhileWalking) {
    NavGround(40, 60);
    NavMeshAgent* agent = NavAgentAt({0, 0, 0});
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 12}));
    // Right after the call the path may be waiting or already found, and both are allowed; one
    // step later it must be settled.
    EXPECT_TRUE(agent->pathPending() || agent->hasPath());
    world.Step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 12.0f, 0.1f);
    EXPECT_GT(agent->velocity().z, 0.0f);
    world.RunFor(1.0);
    // On open ground the path is a straight line along z, so what is left is simply the goal's z
    // minus the agent's.
    EXPECT_NEAR(agent->remainingDistance(), 12.0f - agent->transform().position().z, 0.05f);
}

TEST_F(NavAgents, MovesInTheFrameBeforeLateUpdate) {
    // Records the agent's position in both callbacks of a frame, which shows where between them
    // the movement happens.
    struct Driver : eng::Component {
        NavMeshAgent* agent = nullptr;
        Vec3 inUpdate{0}, inLateUpdate{0};
        void Update() override {
            // The destination is first given inside Update, so the path must be found and the
            // first move made within that same frame for LateUpdate to see a change.
            if (!agent->hasPath()) agent->SetDestination({0, 0, 20});
            inUpdate = agent->transform().position();
        }
        void LateUpdate() override { inLateUpdate = agent->transform().position(); }
    };
    NavGround(40, 60);
    NavMeshAgent* agent = NavAgentAt({0, 0, 0});
    Driver* driver = agent->gameObject().AddComponent<Driver>();
    // Must be set before the first step, because Update uses the pointer without a check.
    driver->agent = agent;
    world.Step();
    EXPECT_GT(driver->inLateUpdate.z, driver->inUpdate.z) << "the crowd stepped between Update and LateUpdate";
    const float afterFirst = driver->inLateUpdate.z;
    world.Step();
    // The next Update sees the position of the last LateUpdate, so nothing moves the agent between
    // frames.
    EXPECT_FLOAT_EQ(driver->inUpdate.z, afterFirst);
}

// Ways of putting an agent somewhere else at once.
struct MoveCase {
    std::string name;
    std::function<bool(NavMeshAgent&, const Vec3&)> move;
};

TEST_F(NavAgents, WarpOrMovingTheTransformPlacesItAndItGoesOn) {
    const std::vector<MoveCase> cases = {
        {"Warp", [](NavMeshAgent& a, const Vec3& p) { return a.Warp(p); }},
        {"transform", [](NavMeshAgent& a, const Vec3& p) {
             a.transform().SetPosition(p);
             // Setting a transform reports no result, so success is assumed here and the checks
             // after the next step decide.
             return true;
         }},
    };
    MakeField();
    // The agents use x = -16 and x = 16, each 6 m clear of the wall's ends, so their way to the
    // target is straight.
    float x = -16;
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* agent = NavAgentAt({x, 0, -20}, c.name);
        const Vec3 target(x, 0, 20);
        ASSERT_TRUE(agent->SetDestination(target));
        world.RunFor(0.5);
        // Lies 0.3 m above the ground, so the agent also has to be brought down to the surface.
        const Vec3 jump(x, 0.3f, 10);
        ASSERT_TRUE(c.move(*agent, jump));
        world.Step();
        // The agent may already be walking again within that step, hence the tolerance. Height is
        // left out here and checked on the next line.
        EXPECT_LT(FlatDistance(agent->transform().position(), jump), 0.2f);
        EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.05f) << "put down on the surface";
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_EQ(agent->destination(), target);
        EXPECT_TRUE(Reaches(*agent, target, 10));
        x += 32;
    }
}

TEST_F(NavAgents, WarpOffTheMeshFailsAndLeavesItWhereItWas) {
    NavGround(40, 60);
    NavMeshAgent* agent = NavAgentAt({0, 0, 0});
    // The ground ends at x = 20 and z = 30. A failed warp must change nothing, so the agent stays
    // in place and on the mesh.
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(0)), 0.05f);
}

TEST_F(NavAgents, AgentOffTheMeshReportsItAndStays) {
    NavGround(40, 60);
    NavWall({10, 0, 10}, 4, 4);
    // Beyond the edge, high above the ground, below it, and inside the wall's footprint: being
    // over or under the mesh is not enough to be on it.
    const std::vector<Vec3> places = {{100, 0, 100}, {0, 10, 0}, {0, -5, 0}, {10, 0, 10}};
    std::vector<NavMeshAgent*> agents;
    for (const Vec3& p : places) agents.push_back(NavAgentAt(p));
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        NavMeshAgent& agent = *agents[i];
        EXPECT_FALSE(agent.isOnNavMesh());
        EXPECT_FALSE(agent.SetDestination({0, 0, 20}));
        EXPECT_FALSE(agent.hasPath());
    }
    world.RunFor(1.0);
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact equality, since an agent off the mesh must not have its transform touched at all,
        // not even snapped by a small amount.
        EXPECT_EQ(agents[i]->transform().position(), places[i]);
        EXPECT_EQ(agents[i]->velocity(), Vec3(0));
    }
    EXPECT_EQ(eng::NavMesh::ForActiveScene().crowdAgentCount(), 0);

    // Moved onto the mesh, it joins and can be sent.
    agents[0]->transform().SetPosition({-5, 0, -5});
    // The agent gets one step in which to notice the move and join the crowd.
    world.Step();
    EXPECT_TRUE(agents[0]->isOnNavMesh());
    EXPECT_TRUE(agents[0]->SetDestination({-5, 0, 5}));
}

TEST_F(NavAgents, SceneWithoutWalkableGeometryLeavesAgentsOffTheMesh) {
    // Capturing must start before the agent is created, as the failed build logs its warning at
    // that moment.
    eng::Log::BeginCapture();
    // A wall only blocks; its top does not count as ground, so there is nothing to walk on.
    NavWall({0, 0, 0}, 4, 4);
    NavMeshAgent* agent = NavAgentAt({0, 0, 5});
    EXPECT_TRUE(eng::Log::CapturedContains("no walkable mesh", eng::Log::Level::Warning));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, -5}));
    world.RunFor(0.5);
    EXPECT_EQ(agent->transform().position(), Vec3(0, 0, 5));
}

TEST_F(NavAgents, DisabledAgentStandsAndReenablingGoesOn) {
    NavGround(40, 60);
    NavMeshAgent* agent = NavAgentAt({0, 0, -20});
    // A second agent keeps the crowd from being empty, so the counts of 1 and 2 show that only the
    // disabled agent left and came back.
    NavMeshAgent* other = NavAgentAt({5, 0, -20});
    const Vec3 target(0, 0, 20);
    ASSERT_TRUE(agent->SetDestination(target));
    world.RunFor(1.0);
    agent->SetEnabled(false);
    EXPECT_EQ(eng::NavMesh::ForActiveScene().crowdAgentCount(), 1) << "left the crowd";
    EXPECT_FALSE(agent->isOnNavMesh());
    // The refused call must not replace the stored destination, which is expected unchanged after
    // enabling.
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    const Vec3 pausedAt = agent->transform().position();
    world.RunFor(1.0);
    EXPECT_EQ(agent->transform().position(), pausedAt);

    agent->SetEnabled(true);
    // No step lies in between: enabling puts the agent back into the crowd at once.
    EXPECT_EQ(eng::NavMesh::ForActiveScene().crowdAgentCount(), 2);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->destination(), target);
    EXPECT_TRUE(Reaches(*agent, target, 20));
    EXPECT_TRUE(other->isOnNavMesh());
}

TEST_F(NavAgents, DestroyedAgentsLeaveTheCrowd) {
    NavGround(40, 60);
    NavMeshAgent* a = NavAgentAt({0, 0, 0});
    NavMeshAgent* b = NavAgentAt({2, 0, 0});
    // Deactivating takes effect at once, while the destroyed agent is only expected to be gone
    // after a step. Its pointer must not be used from then on.
    b->gameObject().SetActive(false);
    EXPECT_EQ(eng::NavMesh::ForActiveScene().crowdAgentCount(), 1);
    eng::Destroy(&a->gameObject());
    world.Step();
    EXPECT_EQ(eng::NavMesh::ForActiveScene().crowdAgentCount(), 0);
    b->gameObject().SetActive(true);
    EXPECT_EQ(eng::NavMesh::ForActiveScene().crowdAgentCount(), 1);
}

TEST_F(NavAgents, ManyAgentsReachACommonAreaAroundAnObstacle) {
    MakeField();
    std::vector<NavMeshAgent*> agents;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 20; ++col) {
            // Fills 20 columns from x = -19 to 19 and 10 rows from z = -25 to -11.5, which makes
            // 200 agents, all on the near side of the wall.
            agents.push_back(NavAgentAt({-19.0f + 2.0f * static_cast<float>(col), 0, -25.0f + 1.5f * row}));
        }
    }
    const Vec3 goal(0, 0, 18);
    for (NavMeshAgent* agent : agents) ASSERT_TRUE(agent->SetDestination(goal));
    bool enteredWall = false;
    // Counts the agents near the goal and, as a side effect, checks each of them against the wall,
    // so the wall is watched whenever the wait condition is evaluated.
    const auto nearGoal = [&] {
        int near = 0;
        for (NavMeshAgent* agent : agents) {
            const Vec3 p = agent->transform().position();
            // Slightly smaller than the real wall, which reaches 10 and 0.5, so that an agent
            // brushing its surface in the crush does not count.
            enteredWall = enteredWall || (std::abs(p.x) < 9.9f && std::abs(p.z) < 0.45f);
            // So many agents cannot share one point, so standing within 8 m counts as arrived.
            if (FlatDistance(p, goal) < 8.0f) ++near;
        }
        return near;
    };
    EXPECT_TRUE(world.RunUntil([&] { return nearGoal() >= 195; }, 60)) << nearGoal() << " of 200 round the goal";
    EXPECT_FALSE(enteredWall);
    for (NavMeshAgent* agent : agents) {
        const Vec3 p = agent->transform().position();
        // A NaN fails every comparison and would slip past the wall check, so it has to be ruled
        // out here.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
    }
}

}  // namespace
