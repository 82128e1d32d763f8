// The crowd stress scene as it runs: contestants run between points, some die
// into ragdolls that come to rest, the crosshair casts a ray every step, the
// living count stays near the crowd's size, and a seed replays the same run.
#include "content/scenes/dev/CrowdCrosshair.h"
#include "content/scenes/dev/CrowdDirector.h"
#include "content/scenes/dev/CrowdField.h"
#include "content/scenes/dev/CrowdScene.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using eng::Vec3;

namespace vorn::test {
namespace {

constexpr int kCount = 40;

struct Crowd {
    explicit Crowd(uint32_t seed) : world(seed) {
        eng::World::BuildScope scope(world.world());  // as a scene load builds it
        BuildCrowdScene(scene(), kCount);
    }
    eng::Scene& scene() { return world.world().activeScene(); }
    CrowdDirector& director() { return *scene().FindObjectOfType<CrowdDirector>(); }
    CrowdCrosshair& crosshair() { return *scene().FindObjectOfType<CrowdCrosshair>(); }
    std::vector<eng::Humanoid*> humanoids() { return scene().FindObjectsOfType<eng::Humanoid>(); }

    TestWorld world;
};

float HipsHeight(eng::Ragdoll& r) { return r.body(eng::Bone::Hips)->transform().position().y; }

TEST(CrowdScene, RunnersRunSomeDieAndTheirBodiesComeToRest) {
    eng::Log::BeginCapture();
    Crowd crowd(7);
    ASSERT_TRUE(eng::NavMesh::Of(crowd.scene()).hasMesh());
    const auto humanoids = crowd.humanoids();
    ASSERT_EQ(static_cast<int>(humanoids.size()), kCount);
    std::map<eng::Humanoid*, Vec3> start;
    for (eng::Humanoid* h : humanoids) start[h] = h->transform().position();

    // Died at: the step each body went down, to know how long it has lain.
    std::map<eng::Humanoid*, double> diedAt;
    int fewestLiving = kCount;
    int moved = 0;
    for (int frame = 0; frame < 720; ++frame) {  // 12 s: the first to die gets up again
        crowd.world.Step();
        fewestLiving = std::min(fewestLiving, crowd.director().livingCount());
        for (eng::Humanoid* h : humanoids) {
            const bool dead = h->ragdoll()->isRagdoll();
            if (dead && !diedAt.count(h)) diedAt[h] = eng::Time::time();
            if (!dead) diedAt.erase(h);
        }
        if (frame == 180) {
            for (eng::Humanoid* h : humanoids) {
                if (!h->ragdoll()->isRagdoll() && glm::distance(h->transform().position(), start[h]) > 3) ++moved;
            }
        }
    }
    EXPECT_GT(moved, kCount * 3 / 4) << "most runners got somewhere in 3 s";
    EXPECT_GT(crowd.director().destinations(), 2 * kCount) << "they pick new points on arrival";

    // At 0.5 deaths a second, until a tenth of the crowd lies dead; the first
    // get up again after eight seconds.
    EXPECT_GE(crowd.director().deaths(), crowd.director().deadLimit());
    EXPECT_GE(crowd.director().revivals(), 1);
    EXPECT_GE(fewestLiving, kCount - crowd.director().deadLimit());
    ASSERT_FALSE(diedAt.empty()) << "some bodies lie on the field";
    int resting = 0;
    for (const auto& [h, when] : diedAt) {
        eng::Ragdoll& r = *h->ragdoll();
        EXPECT_FALSE(h->GetComponent<eng::NavMeshAgent>()->enabled()) << "a corpse does not walk";
        EXPECT_LT(HipsHeight(r), 0.45f);
        for (int b = 0; b < eng::kBoneCount; ++b) {
            EXPECT_GT(r.collider(eng::Bones::At(b))->bounds().min().y, -0.05f) << "not through the ground";
        }
        if (eng::Time::time() - when > 5) {
            EXPECT_TRUE(r.isAsleep()) << "lying " << eng::Time::time() - when << " s";
            ++resting;
        }
    }
    EXPECT_GE(resting, 1);

    const int64_t steps = static_cast<int64_t>(eng::Time::time() / eng::Time::kFixedDeltaTime + 0.5);
    EXPECT_NEAR(static_cast<double>(crowd.crosshair().rays()), static_cast<double>(steps), 2.0) << "one ray a step";
    EXPECT_GT(crowd.crosshair().hits(), 0);
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

// Deaths come at their rate until a tenth of the crowd lies dead, that tenth rounded up: a crowd whose tenth is
// not whole must not stop short of it, or it dies less per runner than a crowd whose tenth is.
TEST(CrowdScene, DeathsKeepTheirRateUntilATenthOfTheCrowdLiesDead) {
    struct Case {
        int count;
        int limit;    // the most that may lie dead at once
        bool capped;  // at this rate the corpses (rate x 8 s) would outnumber the limit
    };
    constexpr double kSeconds = 20;
    for (const Case& c : std::vector<Case>{{57, 6, false}, {20, 2, true}, {5, 1, true}}) {
        SCOPED_TRACE(c.count);
        TestWorld world(9);
        {
            eng::World::BuildScope scope(world.world());
            BuildCrowdScene(world.world().activeScene(), c.count);
        }
        CrowdDirector& director = *world.world().activeScene().FindObjectOfType<CrowdDirector>();
        EXPECT_EQ(director.deadLimit(), c.limit);
        int mostDead = 0;
        for (int frame = 0; frame < static_cast<int>(kSeconds * 60); ++frame) {
            world.Step();
            mostDead = std::max(mostDead, director.deadCount());
        }
        EXPECT_LE(mostDead, c.limit);
        const double due = kSeconds * director.deathsPerSecond();
        if (c.capped) {
            EXPECT_EQ(mostDead, c.limit) << "the cap is reached";
            EXPECT_LT(static_cast<double>(director.deaths()), due - 1) << "and holds deaths back";
        } else {
            EXPECT_GE(static_cast<double>(director.deaths()), std::floor(due)) << "no death is lost to the cap";
        }
    }
}

// Where everyone is after a few seconds, dead or alive.
std::vector<Vec3> Replay(uint32_t seed) {
    Crowd crowd(seed);
    crowd.world.RunFor(4.0);
    std::vector<Vec3> at;
    for (eng::Humanoid* h : crowd.humanoids())
        at.push_back(h->ragdoll()->body(eng::Bone::Hips)->transform().position());
    return at;
}

TEST(CrowdScene, ASeedReplaysTheSameRun) {
    const std::vector<Vec3> first = Replay(3);
    const std::vector<Vec3> again = Replay(3);
    const std::vector<Vec3> other = Replay(4);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_LT(glm::distance(first[i], again[i]), 1e-4f) << i;
    float apart = 0;
    for (size_t i = 0; i < first.size(); ++i) apart = std::max(apart, glm::distance(first[i], other[i]));
    EXPECT_GT(apart, 1.0f) << "another seed, another run";
}

TEST(CrowdScene, TheCrowdSizeIsClamped) {
    for (const auto& [asked, built] : std::vector<std::pair<int, int>>{{0, kCrowdMin}, {-5, kCrowdMin}, {3, 3}}) {
        TestWorld world;
        BuildCrowdScene(world.world().activeScene(), asked);
        EXPECT_EQ(static_cast<int>(world.world().activeScene().FindObjectsOfType<eng::Humanoid>().size()), built)
            << asked;
    }
}

// Every crowd runs at the same density, on plots of about 57 runners whose
// passages between obstacles (and along the plot's edges) still let a runner
// through: a larger crowd gets more plots, not larger ones.
TEST(CrowdScene, TheFieldGetsAPlotForEvery57RunnersAndKeepsItsPassagesOpen) {
    constexpr float kRunnerWidth = 0.7f;  // two agent radii
    struct Case {
        int count, plots, columns;
    };
    const std::vector<Case> cases = {{kCrowdMin, 1, 1}, {20, 1, 1},    {kCount, 1, 1},    {57, 1, 1},
                                     {85, 1, 1},        {86, 2, 1},    {228, 4, 2},       {kCrowdDefault, 8, 2},
                                     {399, 7, 1},       {1000, 18, 3}, {kCrowdMax, 35, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const CrowdField field(c.count);
        ASSERT_EQ(field.plotCount(), c.plots);
        EXPECT_EQ(field.columns(), c.columns);
        EXPECT_EQ(field.rows() * field.columns(), c.plots);
        EXPECT_GE(field.rows(), field.columns()) << "deeper than wide, as the portrait view looks";
        const float density = static_cast<float>(c.count) / (4 * field.halfWidth() * field.halfDepth());
        // Below some size a plot stops shrinking (and the crowd thins out).
        if (field.plotHalfSize() > CrowdField::kMinHalfSize + 1e-3f) {
            EXPECT_NEAR(density / CrowdField::kDensity, 1.0f, 1e-3f);
        } else {
            EXPECT_LE(density, CrowdField::kDensity) << "a small crowd is never packed tighter";
        }
        ASSERT_EQ(field.Obstacles().size(), static_cast<size_t>(c.plots * CrowdField::kObstaclesPerPlot));
        for (int plot = 0; plot < c.plots; ++plot) {
            const Vec3 centre = field.PlotCentre(plot);
            for (int axis : {0, 2}) {
                const float extent = axis == 0 ? field.halfWidth() : field.halfDepth();
                EXPECT_LE(std::fabs(centre[axis]) + field.plotHalfSize(), extent + 1e-3f) << "plot " << plot;
            }
            const auto obstacles = field.ObstaclesOf(plot);
            for (size_t i = 0; i < obstacles.size(); ++i) {
                const CrowdObstacle& a = obstacles[i];
                for (int axis : {0, 2}) {
                    const float edgeGap =
                        field.plotHalfSize() - (std::fabs(a.centre[axis] - centre[axis]) + a.size[axis] / 2);
                    EXPECT_GE(edgeGap, kRunnerWidth) << "plot " << plot << ", obstacle " << i << " against the edge";
                }
                for (size_t j = i + 1; j < obstacles.size(); ++j) {
                    const CrowdObstacle& b = obstacles[j];
                    // Boxes apart along either axis leave a passage that wide.
                    float gap = 0;
                    for (int axis : {0, 2}) {
                        gap = std::max(gap,
                                       std::fabs(a.centre[axis] - b.centre[axis]) - (a.size[axis] + b.size[axis]) / 2);
                    }
                    EXPECT_GE(gap, kRunnerWidth) << "plot " << plot << ", obstacles " << i << " and " << j;
                }
            }
        }
        // The plots tile the ground: no two share a centre.
        for (int a = 0; a < c.plots; ++a) {
            for (int b = a + 1; b < c.plots; ++b) {
                EXPECT_GT(glm::distance(field.PlotCentre(a), field.PlotCentre(b)), field.plotHalfSize())
                    << a << " " << b;
            }
        }
    }

    // The scene is built on that field: its ground, its runners, the crosshair's sweep.
    Crowd crowd(5);
    const CrowdField field(kCount);
    eng::BoxCollider* ground = nullptr;
    for (eng::BoxCollider* box : crowd.scene().FindObjectsOfType<eng::BoxCollider>()) {
        if (box->gameObject().name() == "Ground") ground = box;
    }
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(ground->bounds().size().x, 2 * field.halfWidth(), 1e-3f);
    EXPECT_NEAR(ground->bounds().size().z, 2 * field.halfDepth(), 1e-3f);
    for (eng::Humanoid* h : crowd.humanoids()) {
        const Vec3 at = h->transform().position();
        EXPECT_LE(std::max(std::fabs(at.x), std::fabs(at.z)), field.runHalfSize()) << h->gameObject().name();
    }
    EXPECT_LT(crowd.crosshair().sweep.x, field.halfWidth());
    EXPECT_LT(crowd.crosshair().sweep.y, field.halfDepth());
    EXPECT_LT(crowd.crosshair().eye.z, -field.halfDepth()) << "the sniper stands off the field";
}

// A runner is dealt a plot and runs (and gets up again) on it only: sent to
// points anywhere on the field, most would have crossed into another plot in
// the time it takes to run one across.
TEST(CrowdScene, RunnersKeepToTheirPlots) {
    constexpr int kRunners = 228;
    TestWorld world(13);
    {
        eng::World::BuildScope scope(world.world());
        BuildCrowdScene(world.world().activeScene(), kRunners);
    }
    const CrowdField field(kRunners);
    ASSERT_EQ(field.plotCount(), 4);
    auto plotAt = [&](const Vec3& at) {
        for (int plot = 0; plot < field.plotCount(); ++plot) {
            const Vec3 d = at - field.PlotCentre(plot);
            if (std::max(std::fabs(d.x), std::fabs(d.z)) <= field.plotHalfSize()) return plot;
        }
        return -1;
    };
    const auto humanoids = world.world().activeScene().FindObjectsOfType<eng::Humanoid>();
    ASSERT_EQ(static_cast<int>(humanoids.size()), kRunners);
    std::map<eng::Humanoid*, int> home;
    std::vector<int> perPlot(static_cast<size_t>(field.plotCount()));
    for (eng::Humanoid* h : humanoids) {
        home[h] = plotAt(h->transform().position());
        ASSERT_GE(home[h], 0) << h->gameObject().name();
        ++perPlot[static_cast<size_t>(home[h])];
    }
    for (int n : perPlot) EXPECT_EQ(n, kRunners / field.plotCount()) << "dealt in turn";

    world.RunFor(10.0);  // past the first ones getting up again
    ASSERT_GE(world.world().activeScene().FindObjectOfType<CrowdDirector>()->revivals(), 1);
    int strayed = 0;
    for (eng::Humanoid* h : humanoids) {
        // The hips: a corpse's root stays where it fell, its body may have slid.
        const Vec3 at = h->ragdoll()->body(eng::Bone::Hips)->transform().position();
        if (plotAt(at) != home[h]) ++strayed;
    }
    // Avoidance may push a runner heading for its plot's edge a little over it.
    EXPECT_LE(strayed, 3);
}

}  // namespace
}  // namespace vorn::test
