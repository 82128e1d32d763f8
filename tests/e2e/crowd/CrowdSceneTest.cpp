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

// Every crowd runs at the reference crowd's density, on a field whose passages
// between obstacles (and along the edges) still let a runner through.
TEST(CrowdScene, TheFieldGrowsWithTheCrowdAndKeepsItsPassagesOpen) {
    constexpr float kRunnerWidth = 0.7f;  // two agent radii
    const CrowdField reference(kCrowdDefault);
    EXPECT_FLOAT_EQ(reference.halfSize(), CrowdField::kReferenceHalfSize);
    const float referenceDensity = kCrowdDefault / std::pow(2 * reference.halfSize(), 2.0f);
    for (const int count : {kCrowdMin, 20, kCount, 57, 228, kCrowdDefault, kCrowdMax}) {
        SCOPED_TRACE(count);
        const CrowdField field(count);
        const float density = static_cast<float>(count) / std::pow(2 * field.halfSize(), 2.0f);
        // Below some size the field stops shrinking (and the crowd thins out).
        const bool floored = field.halfSize() < CrowdField::kMinHalfSize + 1e-3f;
        if (!floored) {
            EXPECT_NEAR(density / referenceDensity, 1.0f, 1e-3f);
        } else {
            EXPECT_LE(density, referenceDensity) << "a small crowd is never packed tighter";
        }
        const auto obstacles = field.Obstacles();
        for (size_t i = 0; i < obstacles.size(); ++i) {
            const CrowdObstacle& a = obstacles[i];
            for (int axis : {0, 2}) {
                const float edgeGap = field.halfSize() - (std::fabs(a.centre[axis]) + a.size[axis] / 2);
                EXPECT_GE(edgeGap, kRunnerWidth) << "obstacle " << i << " against the edge";
            }
            for (size_t j = i + 1; j < obstacles.size(); ++j) {
                const CrowdObstacle& b = obstacles[j];
                // Boxes apart along either axis leave a passage that wide.
                float gap = 0;
                for (int axis : {0, 2}) {
                    gap = std::max(gap, std::fabs(a.centre[axis] - b.centre[axis]) - (a.size[axis] + b.size[axis]) / 2);
                }
                EXPECT_GE(gap, kRunnerWidth) << "obstacles " << i << " and " << j;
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
    EXPECT_NEAR(ground->bounds().size().x, 2 * field.halfSize(), 1e-3f);
    EXPECT_NEAR(ground->bounds().size().z, 2 * field.halfSize(), 1e-3f);
    for (eng::Humanoid* h : crowd.humanoids()) {
        const Vec3 at = h->transform().position();
        EXPECT_LE(std::max(std::fabs(at.x), std::fabs(at.z)), field.runHalfSize()) << h->gameObject().name();
    }
    EXPECT_LT(crowd.crosshair().sweep, field.halfSize());
    EXPECT_LT(crowd.crosshair().eye.z, -field.halfSize()) << "the sniper stands off the field";
}

}  // namespace
}  // namespace vorn::test
