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
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kWarmUpSeconds = 10;  // the first deaths have happened and their bodies settled
// Every crowd is timed over the same runner-seconds, thirty seconds of 456 runners (273 deaths, the physics
// step's 0/1 rhythm many times over): who dies where is random, and with it how long corpses stay awake, so a small
// crowd timed as briefly as a large one would let its dozen deaths decide its figure (the share of awake bodies
// of 57 runners ranged 0.26 to 0.55 over eight seeds in ten seconds).
constexpr int kTimedRunnerFrames = vorn::kCrowdDefault * 1800;
int TimedFrames(int count) { return (kTimedRunnerFrames + count - 1) / count; }
constexpr int kAwakeSampleEvery = 8;

// VORN_BENCH_SEED replays the crowd with another seed, to see how much a figure owes to one run's deaths.
uint32_t Seed() {
    const char* text = std::getenv("VORN_BENCH_SEED");
    return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 11u;
}

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Where a frame goes: engine systems placed at the edges of the frame's stages
// stamp the clock, and each stretch between two stamps is charged to the part
// of the frame that ran in it. Only timed frames count.
class StageClock {
public:
    enum Part { kFixedUpdate, kPhysics, kUpdate, kNav, kAnim, kParts };
    static constexpr std::array<const char*, kParts> kNames = {"fixed_update_ms", "physics_ms", "update_ms", "nav_ms",
                                                               "anim_ms"};

    explicit StageClock(eng::World& world) {
        world.AddSystem(
            eng::Stage::Pointer, [this] { Stamp(-1); }, INT_MAX);
        world.AddSystem(
            eng::Stage::PhysicsStep, [this] { Stamp(kFixedUpdate); }, INT_MIN);
        world.AddSystem(
            eng::Stage::PhysicsStep, [this] { Stamp(kPhysics); }, INT_MAX);
        world.AddSystem(
            eng::Stage::Tweens, [this] { Stamp(kUpdate); }, INT_MIN);
        world.AddSystem(
            eng::Stage::Animate, [this] { Stamp(-1); }, eng::SystemOrder::Animate::kNavCrowd - 1);
        world.AddSystem(
            eng::Stage::Animate, [this] { Stamp(kNav); }, eng::SystemOrder::Animate::kNavCrowd + 1);
        world.AddSystem(
            eng::Stage::Animate, [this] { Stamp(kAnim); }, INT_MAX);
    }
    void SetTiming(bool on) { timing_ = on; }
    void Report(benchmark::State& state, int frames) const {
        for (int p = 0; p < kParts; ++p) state.counters[kNames[p]] = total_[p] / frames;
    }

private:
    void Stamp(int part) {
        const Clock::time_point now = Clock::now();
        if (timing_ && part >= 0) total_[part] += Millis(now - last_);
        last_ = now;
    }
    Clock::time_point last_ = Clock::now();
    std::array<double, kParts> total_{};
    bool timing_ = false;
};

void BM_CrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    vorn::test::TestWorld world(Seed());
    StageClock stages(world.world());
    {
        eng::World::BuildScope scope(world.world());
        vorn::BuildCrowdScene(world.world().activeScene(), count);
    }
    world.RunFor(kWarmUpSeconds);
    eng::Scene& scene = world.world().activeScene();
    const auto* director = scene.FindObjectOfType<vorn::CrowdDirector>();
    const eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(scene);
    double total = 0, worst = 0, awake = 0;
    int frames = 0, samples = 0;
    stages.SetTiming(true);
    for (auto _ : state) {
        const auto begin = Clock::now();
        world.world().Frame(kFrame);
        const double ms = Millis(Clock::now() - begin);
        total += ms;
        worst = std::max(worst, ms);
        // Counting reads every body: done each frame, it would push the crowd's data out of the cache the next
        // frame is timed with. Every eighth frame samples the same share.
        if (++frames % kAwakeSampleEvery == 0) {
            state.PauseTiming();
            awake += static_cast<double>(physics.awakeBodyCount());
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["ms_per_frame"] = total / frames;
    state.counters["worst_ms"] = worst;
    stages.Report(state, frames);
    state.counters["dead"] = director->deadCount();
    state.counters["deaths"] = static_cast<double>(director->deaths());
    // Per humanoid, so crowds of different sizes compare: the share of the crowd whose bodies the solver works on.
    state.counters["awake_bodies_per_humanoid"] = samples > 0 ? awake / samples / count : 0;
}
const bool kCrowdFramesRegistered = [] {
    for (const int count : {40, 57, 228, 456}) {
        benchmark::RegisterBenchmark("BM_CrowdFrame", BM_CrowdFrame)
            ->Arg(count)
            ->Iterations(TimedFrames(count))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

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
