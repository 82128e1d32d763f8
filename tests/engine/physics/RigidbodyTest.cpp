// Bodies under gravity, forces in each mode, and the explosion push.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using eng::ForceMode;
using eng::GameObject;
using eng::Rigidbody;
using eng::Vec3;

namespace vorn::test {
namespace {

Rigidbody* FloatingBall(const std::string& name, const Vec3& position, float mass = 1) {
    Rigidbody* rb = AddBody(MakeBall(name, position, 0.25f), false, mass);
    rb->SetUseGravity(false);
    return rb;
}

TEST(Rigidbody, FallsComesToRestOnTheGroundAndSleeps) {
    TestWorld world;
    MakeGround();
    Rigidbody* crate = AddBody(MakeBox("Crate", Vec3(0, 3, 0), Vec3(1, 1, 1)));
    world.RunFor(0.5);
    EXPECT_LT(crate->transform().position().y, 2.0f);
    EXPECT_LT(crate->velocity().y, -2.0f);
    EXPECT_TRUE(world.RunUntil([&] { return crate->IsSleeping(); }, 5.0));
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(eng::PhysicsWorld::Active()->awakeBodyCount(), 0u);
    crate->WakeUp();
    EXPECT_FALSE(crate->IsSleeping());
}

TEST(Rigidbody, WithoutGravityItFloats) {
    TestWorld world;
    Rigidbody* ball = FloatingBall("Ball", Vec3(0, 3, 0));
    world.RunFor(1.0);
    EXPECT_NEAR(ball->transform().position().y, 3.0f, 1e-4f);
    ball->SetUseGravity(true);
    world.RunFor(0.5);
    EXPECT_LT(ball->transform().position().y, 2.0f);
}

// One step of 0.02 s on a 2 kg body: each mode scales the push differently.
TEST(Rigidbody, ForceModes) {
    const struct {
        ForceMode mode;
        float expected;  // m/s after one step, from a push of 10
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TestWorld world;
        Rigidbody* ball = FloatingBall("Ball", Vec3(0), 2);
        ball->SetAngularDrag(0);
        ball->AddForce(Vec3(10, 0, 0), c.mode);
        world.Step(2);  // 1/30 s: exactly one physics step
        EXPECT_NEAR(ball->velocity().x, c.expected, 1e-3f);
        world.Step(3);  // the push is not repeated
        EXPECT_NEAR(ball->velocity().x, c.expected, 1e-3f);
    }
}

TEST(Rigidbody, ExplosionFallsOffWithDistanceAndEndsAtTheRadius) {
    TestWorld world;
    const float distances[] = {1.0f, 2.0f, 3.0f, 5.0f};
    std::vector<Rigidbody*> balls;
    for (float d : distances) balls.push_back(FloatingBall("Ball", Vec3(d, 0, 0)));
    for (Rigidbody* b : balls) b->AddExplosionForce(10, Vec3(0), 4, 0, ForceMode::Impulse);
    // Full strength at the centre, none at the radius: 10 · (1 - d / 4) on 1 kg.
    EXPECT_NEAR(balls[0]->velocity().x, 7.5f, 1e-3f);
    EXPECT_NEAR(balls[1]->velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(balls[2]->velocity().x, 2.5f, 1e-3f);
    EXPECT_EQ(balls[3]->velocity(), Vec3(0));
    for (Rigidbody* b : balls) EXPECT_NEAR(b->velocity().y, 0.0f, 1e-5f);
}

TEST(Rigidbody, ExplosionUpwardsModifierLifts) {
    TestWorld world;
    Rigidbody* flat = FloatingBall("Flat", Vec3(1, 0, 0));
    Rigidbody* lifted = FloatingBall("Lifted", Vec3(-1, 0, 0));
    flat->AddExplosionForce(1000, Vec3(0), 3, 0, ForceMode::Force);
    lifted->AddExplosionForce(1000, Vec3(0), 3, 1, ForceMode::Force);
    world.Step(2);
    EXPECT_NEAR(flat->velocity().y, 0.0f, 1e-4f);
    EXPECT_GT(lifted->velocity().y, 1.0f);
    EXPECT_LT(lifted->velocity().x, -1.0f);
    // Same distance, same strength: the lift only turns the push.
    EXPECT_NEAR(glm::length(lifted->velocity()), glm::length(flat->velocity()), 1e-3f);
}

TEST(Rigidbody, ForcesOnAKinematicBodyDoNothing) {
    TestWorld world;
    Rigidbody* bone = AddBody(MakeBall("Bone", Vec3(1, 0, 0), 0.25f), true);
    bone->AddExplosionForce(20000, Vec3(0), 3, 0.1f, ForceMode::Force);
    bone->AddForce(Vec3(0, 100, 0), ForceMode::Impulse);
    bone->AddTorque(Vec3(0, 100, 0), ForceMode::Impulse);
    world.RunFor(0.5);
    EXPECT_EQ(bone->transform().position(), Vec3(1, 0, 0));
    // Once dynamic (the agent died) it falls, and the old pushes are gone.
    bone->SetKinematic(false);
    world.RunFor(0.5);
    EXPECT_NEAR(bone->transform().position().x, 1.0f, 1e-4f);
    EXPECT_LT(bone->transform().position().y, -0.5f);
}

TEST(Rigidbody, HighDragAlmostStopsABody) {
    TestWorld world;
    Rigidbody* free = FloatingBall("Free", Vec3(0, 0, 0));
    Rigidbody* held = FloatingBall("Held", Vec3(0, 0, 5));
    held->SetDrag(50);
    free->SetVelocity(Vec3(4, 0, 0));
    held->SetVelocity(Vec3(4, 0, 0));
    world.RunFor(0.5);
    EXPECT_NEAR(free->velocity().x, 4.0f, 1e-3f);
    EXPECT_LT(held->velocity().x, 0.01f);
}

TEST(Rigidbody, SettingTheTransformOfADynamicBodyMovesIt) {
    TestWorld world;
    Rigidbody* ball = FloatingBall("Ball", Vec3(0));
    world.Step(3);
    ball->transform().SetPosition(Vec3(5, 1, 0));
    world.Step(3);
    EXPECT_NEAR(glm::length(ball->transform().position() - Vec3(5, 1, 0)), 0.0f, 1e-4f);
}

// Each scene gets its own physics world, stepped once per fixed step by the
// current World: a reloaded scene must not be stepped twice, nor a dead one at all.
TEST(Rigidbody, FallsAtTheSameRateInEveryNewSceneAndWorld) {
    constexpr int kScene = 950;
    eng::SceneManager::Register(kScene, "Drop", [](eng::Scene&) { AddBody(MakeBall("Ball", Vec3(0, 10, 0), 0.25f)); });
    float firstDrop = 0;
    for (int round = 0; round < 2; ++round) {
        TestWorld world;
        for (int load = 0; load < 2; ++load) {
            SCOPED_TRACE(round * 2 + load);
            world.world().LoadScene(kScene);
            world.RunFor(1.0);
            auto* ball = world.world().activeScene().FindObjectOfType<Rigidbody>();
            ASSERT_NE(ball, nullptr);
            const float drop = 10.0f - ball->transform().position().y;
            if (firstDrop == 0) firstDrop = drop;
            EXPECT_NEAR(drop, 4.9f, 0.3f);  // g t² / 2 over one second
            EXPECT_NEAR(drop, firstDrop, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace vorn::test
