// The animation stage of a full crowd: 456 contestants, 17 bones each.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kCrowd = 456;
constexpr float kFrame = vorn::test::TestWorld::kFrame;

// Places the contestants one unit apart in rows of 24, so number 50 stands at x 2, z 2 (50 % 24
// and 50 / 24). Callers must have a TestWorld alive first, because the objects are created in its
// scene.
std::vector<eng::Animator*> SpawnCrowd(const char* state) {
    std::vector<eng::Animator*> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        eng::GameObject* go = eng::GameObject::Create("Contestant " + std::to_string(i));
        go->transform().SetPosition(eng::Vec3(static_cast<float>(i % 24), 0, static_cast<float>(i / 24)));
        eng::Skeleton* skeleton = eng::Skeleton::Create(*go);
        eng::CharacterMesh::Create(*skeleton, eng::Mannequin::Contestant(i));
        auto* animator = go->AddComponent<eng::Animator>();
        // The variation cycles through 0, 1 and 2 while the speed below cycles through eleven
        // values from 0.7 to 1.4 (i = 5 gives 1.05). As 3 and 11 share no factor, the pairing
        // repeats only every 33 contestants.
        animator->SetFloat("variation", static_cast<float>(i % 3));
        animator->SetSpeed(0.7f + 0.7f * static_cast<float>(i % 11) / 10.0f);  // as the crowd's own paces
        animator->Play(state);
        crowd.push_back(animator);
    }
    return crowd;
}

void BM_AnimateCrowdRunning(benchmark::State& state) {
    vorn::test::TestWorld world;
    SpawnCrowd("Run");
    // Two frames run before timing, so that start-up work is not charged to the first iterations.
    world.Step(2);
    eng::AnimatorSystem& system = eng::AnimatorSystem::Current();
    // Calling the system directly leaves the rest of the frame out of the figure.
    for (auto _ : state) system.Update(kFrame);
    state.SetItemsProcessed(state.iterations() * kCrowd);
}
BENCHMARK(BM_AnimateCrowdRunning)->Unit(benchmark::kMicrosecond);

// Worst case: every animator blending two clips every frame.
void BM_AnimateCrowdCrossFading(benchmark::State& state) {
    vorn::test::TestWorld world;
    std::vector<eng::Animator*> crowd = SpawnCrowd("Run");
    world.Step(2);
    eng::AnimatorSystem& system = eng::AnimatorSystem::Current();
    bool running = true;
    int frame = 0;
    for (auto _ : state) {
        // The post-increment makes iterations 0, 10, 20 and so on switch the target. The flag
        // flips before it is read, so the first fade goes from Run to Stop.
        if (frame++ % 10 == 0) {
            // Starting 456 fades is set-up, so the clock stands still for it and only the blending
            // is timed.
            state.PauseTiming();
            running = !running;
            for (eng::Animator* a : crowd) a->CrossFade(running ? "Run" : "Stop", 1.0f);
            state.ResumeTiming();
        }
        system.Update(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kCrowd);
}
BENCHMARK(BM_AnimateCrowdCrossFading)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the running crowd (animation is most of it).
void BM_FrameOfRunningCrowd(benchmark::State& state) {
    vorn::test::TestWorld world;
    SpawnCrowd("Run");
    world.Step(2);
    for (auto _ : state) world.world().Frame(kFrame);
}
BENCHMARK(BM_FrameOfRunningCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
