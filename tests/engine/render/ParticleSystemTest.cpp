// CPU particle logic: emission counts, lifetimes, stop actions, parent and
// children played together. Headless; the world's Update drives them.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using eng::ParticleSystem;

// Tests set a system's fields right after making it and only then step the world. A system left on
// playOnAwake starts with that first step, so the settings must be in place before it.
class ParticleSystemTest : public ::testing::Test {
protected:
    // The component is added straight away with its default settings. Given a parent, the new
    // object becomes its child, which is how the tests build effects that play together.
    ParticleSystem* Make(const char* name, eng::Transform* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        return ps;
    }

    vorn::test::TestWorld world;
};

// Each case starts a fresh system by hand, runs it for a set time and counts the particles. With
// nothing dying, the count equals the total emitted.
TEST_F(ParticleSystemTest, EmissionCountsFollowBurstsAndRate) {
    struct Case {
        const char* what;
        float duration;
        bool looping;
        float rate;
        std::vector<eng::ParticleBurst> bursts;
        double runSeconds;
        int expected;
    };
    // The rate case runs 1.5 seconds but emits for its 1 second cycle only, 30 * 1 = 30. The
    // looping case fires at 0, 0.5 and 1.0 within 1.2 seconds, 3 * 4 = 12.
    const std::vector<Case> cases{
        {"one burst at the start", 1, false, 0, {{0, 25}}, 0.05, 25},
        {"two bursts in one cycle", 1, false, 0, {{0, 5}, {0.5f, 7}}, 0.8, 12},
        {"a rate over a one-shot cycle", 1, false, 30, {}, 1.5, 30},
        {"a looping burst fires each cycle", 0.5f, true, 0, {{0, 4}}, 1.2, 12},
        {"a burst past the cycle never fires", 0.5f, false, 0, {{0.7f, 9}}, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* ps = Make("fx");
        // Leaves the start to the Play call below, so the run time is counted from there.
        ps->playOnAwake = false;
        ps->duration = c.duration;
        ps->looping = c.looping;
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->startLifetime = 100;  // nothing dies during the case
        ps->Play();
        world.RunFor(c.runSeconds);
        EXPECT_EQ(ps->particleCount(), c.expected);
        eng::Destroy(&ps->gameObject());
    }
}

// A burst of 1000 meets a limit of 64: the surplus is dropped and the burst is not refused as a
// whole.
TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Make("fx");
    ps->bursts = {{0, 1000}};
    ps->maxParticles = 64;
    ps->startLifetime = 10;
    ps->Play();
    world.Step();
    EXPECT_EQ(ps->particleCount(), 64);
}

// A one-shot system counts as playing until its last particle is dead, not just until its cycle
// ends.
TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemStops) {
    ParticleSystem* ps = Make("fx");
    ps->bursts = {{0, 10}};
    ps->startLifetime = {0.4f, 0.6f};
    ps->duration = 0.1f;
    world.Step();  // playOnAwake started it
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->IsPlaying());
    // A little over 0.3 seconds in, the 0.1 second cycle is over, but the shortest lifetime of 0.4
    // has not run out.
    world.RunFor(0.3);
    EXPECT_EQ(ps->particleCount(), 10);  // past the cycle, but all still alive
    EXPECT_TRUE(ps->IsPlaying());
    // Now past 0.7 seconds, beyond the longest lifetime of 0.6.
    world.RunFor(0.4);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

// After an explicit Stop the system no longer counts as playing, though it stays alive while
// particles remain.
TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesRunOut) {
    ParticleSystem* ps = Make("fx");
    ps->looping = true;
    ps->rateOverTime = 100;
    ps->startLifetime = 0.5f;
    world.RunFor(0.2);
    const int before = ps->particleCount();
    // About 100 * 0.2 = 20 particles are expected; the loose bound allows for how the steps fall.
    EXPECT_GT(before, 10);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    world.Step();
    EXPECT_LE(ps->particleCount(), before);
    // Longer than the 0.5 second lifetime, so even a particle born just before Stop is gone.
    world.RunFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
}

// The parent's particles are gone after about 0.2 seconds, the child's after about 1. The check at
// 0.5 falls between the two and the one at 1.2 after both.
TEST_F(ParticleSystemTest, StopActionDestroyWaitsForTheChildren) {
    ParticleSystem* parent = Make("impact");
    parent->stopAction = eng::ParticleStopAction::Destroy;
    parent->bursts = {{0, 3}};
    parent->startLifetime = 0.2f;
    parent->duration = 0.1f;
    ParticleSystem* child = Make("sparks", &parent->transform());
    child->bursts = {{0, 3}};
    child->startLifetime = 1.0f;
    child->duration = 0.1f;
    // The reference turns false once the object is destroyed, which a plain pointer could not
    // show.
    const eng::Ref<eng::GameObject> object(&parent->gameObject());
    world.RunFor(0.5);
    ASSERT_TRUE(object);  // the parent's own particles are gone, the child's are not
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_GT(child->particleCount(), 0);
    world.RunFor(0.7);
    EXPECT_FALSE(object);
}

TEST_F(ParticleSystemTest, StopActionDisableHidesTheObject) {
    ParticleSystem* ps = Make("flash");
    ps->stopAction = eng::ParticleStopAction::Disable;
    ps->bursts = {{0, 1}};
    ps->startLifetime = 0.1f;
    ps->duration = 0.05f;
    world.RunFor(0.3);
    EXPECT_FALSE(ps->gameObject().activeSelf());
    ps->gameObject().SetActive(true);  // playOnAwake plays it again when shown
    // The burst at time 0 fires again, so showing the object starts a new cycle and does not
    // resume the finished one.
    world.Step();
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildren) {
    // Held in an optional so that the scope can be closed midway through the test. Until then
    // neither system wakes, which leaves time to switch playOnAwake off on both.
    std::optional<eng::World::BuildScope> building(world.world());  // as a prefab is built: awake afterwards
    ParticleSystem* parent = Make("muzzle");
    parent->playOnAwake = false;
    parent->looping = true;
    parent->rateOverTime = 50;
    ParticleSystem* child = Make("smoke", &parent->transform());
    child->playOnAwake = false;
    child->looping = true;
    child->rateOverTime = 50;
    building.reset();
    world.Step();
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
    world.RunFor(0.2);
    EXPECT_GT(child->particleCount(), 0);
    parent->Stop();
    // Particles from before the stop are still around, so the test asks about emission and not
    // about the particle count.
    EXPECT_FALSE(child->IsEmitting());
    parent->Play(false);  // only the parent
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
}

// Two hundred particles sample the random directions and speeds, and each one must keep to both
// limits.
TEST_F(ParticleSystemTest, ConeEmitsAlongTheObjectsForwardWithinItsAngle) {
    ParticleSystem* ps = Make("fx");
    // A turn of 90 degrees about y takes +Z to +X, so a system that emitted along the world's z
    // would fail.
    ps->transform().SetRotation(eng::Rotation::Euler(0, 90, 0));  // forward is +X
    ps->coneAngle = 20;
    ps->radius = 0;
    ps->startSpeed = {2, 4};
    ps->bursts = {{0, 200}};
    ps->startLifetime = 10;
    world.Step();
    ASSERT_EQ(ps->particleCount(), 200);
    const float cosLimit = std::cos(glm::radians(20.0f)) - 1e-4f;
    for (const eng::Particle& p : ps->particles()) {
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 4 + 1e-4f);
        // The x part divided by the speed is the cosine of the angle to the forward axis. It must
        // not fall below cos(20°), about 0.94, less a little rounding.
        EXPECT_GE(p.velocity.x / speed, cosLimit);
    }
}

TEST_F(ParticleSystemTest, GravitySizeAndColourOverLife) {
    ParticleSystem* ps = Make("blood");
    // With no starting speed, gravity is the only source of velocity and the fall can be predicted
    // from the age.
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->bursts = {{0, 1}};
    ps->startLifetime = 2;
    ps->startSize = 0.4f;
    ps->sizeOverLifetime = eng::AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetimeStart = {1, 1, 1, 1};
    ps->colorOverLifetimeEnd = {1, 1, 1, 0};
    world.Step();
    world.RunFor(1.0);
    ASSERT_EQ(ps->particleCount(), 1);
    const eng::Particle& p = ps->particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f * p.age, 1e-3f);
    // The position is summed step by step and drifts from the exact formula, hence the wide
    // tolerance; the velocity grows linearly and can be held tightly.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * p.age * p.age, 0.15f);
    // Size and alpha follow the share of life used up. At age 1 of 2 the size is 0.4 * 0.5 = 0.2
    // and the alpha 0.5.
    EXPECT_NEAR(ps->SizeOf(p), 0.4f * (1 - p.age / 2), 1e-3f);
    EXPECT_NEAR(ps->ColorOf(p).a, 1 - p.age / 2, 1e-3f);
}

}  // namespace
