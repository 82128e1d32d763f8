// The crowd stress scene's cost: one 1/60 s frame of simulation (animation,
// kinematic bone bodies, the crowd's agents, the crosshair ray, dying and
// settling bodies) for crowds of several sizes, and fifty bodies falling and
// settling at once, per physics step.
#include "content/scenes/dev/CrowdDirector.h"
#include "content/scenes/dev/CrowdScene.h"
#include "engine/anim/Humanoid.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kWarmUpSeconds = 10;  // the first deaths have happened and their bodies settled
constexpr int kTimedFrames = 600;      // ten seconds: many deaths and the physics step's 0/1 rhythm

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_CrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    vorn::test::TestWorld world(11);
    {
        eng::World::BuildScope scope(world.world());
        vorn::BuildCrowdScene(world.world().activeScene(), count);
    }
    world.RunFor(kWarmUpSeconds);
    eng::Scene& scene = world.world().activeScene();
    const auto* director = scene.FindObjectOfType<vorn::CrowdDirector>();
    double total = 0, worst = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        world.world().Frame(kFrame);
        const double ms = Millis(Clock::now() - begin);
        total += ms;
        worst = std::max(worst, ms);
        ++frames;
    }
    state.counters["ms_per_frame"] = total / frames;
    state.counters["worst_ms"] = worst;
    state.counters["dead"] = director->deadCount();
    state.counters["deaths"] = static_cast<double>(director->deaths());
    state.counters["awake_bodies"] = static_cast<double>(eng::PhysicsWorld::Of(scene).awakeBodyCount());
}
BENCHMARK(BM_CrowdFrame)->Arg(40)->Arg(57)->Arg(228)->Arg(456)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

// Fifty runners shot at the same moment, side by side: each timed frame is
// one physics step of them falling, hitting the ground and settling.
void BM_RagdollsSettling(benchmark::State& state) {
    constexpr int kBodies = 50;
    constexpr int kColumns = 10;
    vorn::test::TestWorld world(5);
    eng::GameObject* ground = eng::GameObject::Create("Ground");
    ground->SetLayer(eng::LayerMask::NameToLayer("Ground"));
    ground->transform().SetPosition(eng::Vec3(0, -0.5f, 0));
    ground->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(60, 1, 60));
    std::vector<eng::Humanoid*> humanoids;
    for (int i = 0; i < kBodies; ++i) {
        eng::Humanoid* h = eng::Humanoid::Create(nullptr, eng::Mannequin::Contestant(i + 1));
        h->transform().SetPosition(
            eng::Vec3(static_cast<float>(i % kColumns) * 2.2f - 10, 0, static_cast<float>(i / kColumns) * 2.2f - 5));
        humanoids.push_back(h);
    }
    world.RunFor(0.5);
    for (eng::Humanoid* h : humanoids) {
        h->ragdoll()->ActivateRagdoll();
        h->ragdoll()->SetVelocity(eng::Vec3(0, 0, 3));
    }
    double total = 0;
    int steps = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        world.world().Frame(eng::Time::kFixedDeltaTime);  // exactly one physics step
        total += Millis(Clock::now() - begin);
        ++steps;
    }
    state.counters["ms_per_step"] = total / steps;
    state.counters["awake_bodies"] =
        static_cast<double>(eng::PhysicsWorld::Of(world.world().activeScene()).awakeBodyCount());
}
// Three seconds: the fall, the impact and the settling, until most sleep.
BENCHMARK(BM_RagdollsSettling)->Iterations(150)->Unit(benchmark::kMillisecond);

}  // namespace
