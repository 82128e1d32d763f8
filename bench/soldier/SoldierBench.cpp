// Whole frames of the soldier's scene (the scene the soldier's tests play in): nobody touching the screen,
// aiming with the pointer held and dragging, and the machine gun firing while held (with and without the impact
// effects), each reporting the heap allocations per frame on average and in its worst frame (the target is 0
// for both); and the slowest frame around twenty sniper shots, from the release to onAttack, with what those
// frames allocate.
#include "engine/core/Time.h"
#include "game/economy/Upgrade.h"
#include "tests/game/characters/SoldierScene.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using vorn::test::SoldierScene;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 120;  // lets every list and cache reach its working size first
constexpr float kFrame = vorn::test::TestWorld::kFrame;

// A line of contestants across the field, to aim over and shoot.
void SpawnLine(SoldierScene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = -9.5f + 19.0f * static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
        scene.SpawnContestant({x, 0, 18 + static_cast<float>(i % 3)});
    }
}

// One frame of the scene. The scene's event recorder is emptied afterwards (it keeps its capacity): its lists
// grow with every shot, and that growth is the recorder's, not the frame's. Returns the attacks of the frame.
size_t Frame(SoldierScene& scene) {
    scene.world.world().Frame(kFrame);
    vorn::test::SoldierRecords& r = scene.records;
    const size_t attacks = r.attacks.size();
    for (auto* list : {&r.aims, &r.reloads, &r.shots}) list->clear();
    r.attacks.clear();
    r.attackTimes.clear();
    r.ammo.clear();
    return attacks;
}

// Counts the allocations of each measured frame.
class AllocationMeter {
public:
    void Begin() { before_ = eng::test::AllocationCount(); }
    void End() {
        const long n = eng::test::AllocationCount() - before_;
        total_ += n;
        worst_ = std::max(worst_, n);
        ++frames_;
    }
    void Report(benchmark::State& state) const {
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(total_) / static_cast<double>(std::max(frames_, 1L)));
        state.counters["worst_frame_allocs"] = benchmark::Counter(static_cast<double>(worst_));
    }

private:
    long before_ = 0, total_ = 0, worst_ = 0, frames_ = 0;
};

// The same scene with nobody touching the screen: what a frame costs without the soldier doing anything, so the
// two figures below show what aiming and firing add.
void BM_FrameIdle(benchmark::State& state) {
    SoldierScene scene;
    SpawnLine(scene, 10);
    scene.StartPlay();
    for (int i = 0; i < kWarmUpFrames; ++i) Frame(scene);
    AllocationMeter meter;
    for (auto _ : state) {
        meter.Begin();
        Frame(scene);
        meter.End();
    }
    meter.Report(state);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

// The pointer held and sweeping the crosshair to and fro over the crowd.
void BM_FrameAimingAndDragging(benchmark::State& state) {
    SoldierScene scene;
    SpawnLine(scene, 10);
    scene.StartPlay();
    scene.Press();
    const eng::Vec2 centre = SoldierScene::Centre();
    int frame = 0;
    auto step = [&] {
        const float sweep = static_cast<float>((frame++ % 120) - 60) * 4;  // pixels, back and forth
        scene.Push(eng::PointerEvent::Type::Move, centre + eng::Vec2(sweep, sweep * 0.25f));
        Frame(scene);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) step();
    AllocationMeter meter;
    for (auto _ : state) {
        meter.Begin();
        step();
        meter.End();
    }
    meter.Report(state);
}
BENCHMARK(BM_FrameAimingAndDragging)->Unit(benchmark::kMicrosecond);

// The machine gun held on the crowd: a shot every 0.1 s, each hit or impact handled as in a level. With
// `impacts` off the scene has no effects manager, so the figure is the soldier's and the shots' own.
void MachineGun(benchmark::State& state, bool impacts) {
    SoldierScene::Options options;
    options.effects = impacts;
    SoldierScene scene(options);
    SpawnLine(scene, 10);
    scene.soldier->overrideWeaponPrefab = true;
    scene.soldier->weaponPrefab = "Weapon_MachineGun";
    vorn::EventManager::Fire_onPanelClose();
    scene.StartPlay();
    scene.Press();
    for (int i = 0; i < kWarmUpFrames; ++i) Frame(scene);
    AllocationMeter meter;
    size_t shots = 0;
    for (auto _ : state) {
        meter.Begin();
        shots += Frame(scene);
        meter.End();
    }
    meter.Report(state);
    state.counters["shots"] = benchmark::Counter(static_cast<double>(shots));
}
void BM_FrameMachineGunFiring(benchmark::State& state) { MachineGun(state, true); }
void BM_FrameMachineGunFiringWithoutImpactEffects(benchmark::State& state) { MachineGun(state, false); }
BENCHMARK(BM_FrameMachineGunFiring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMachineGunFiringWithoutImpactEffects)->Unit(benchmark::kMicrosecond);

// Twenty sniper shots into the chests of a line of contestants (no bullet time): the frame of each release,
// which runs the shot, the kill and onAttack, and the frame after it; with what those frames allocate (a kill
// is not a steady state: the ragdoll and the reactions to the death are set up there).
void BM_SlowestFrameAroundTwentySniperShots(benchmark::State& state) {
    constexpr int kShots = 20;
    double slowestMs = 0, totalMs = 0;
    int timed = 0;
    AllocationMeter meter;
    for (auto _ : state) {
        state.PauseTiming();
        SoldierScene scene;
        vorn::Upgrade::SetCount_MagazineCapacity(kShots);
        scene.soldier->bulletTimeMaxCount = 0;
        std::vector<vorn::Gamer*> line;
        for (int i = 0; i < kShots; ++i) {
            const float x = -9.5f + static_cast<float>(i);
            line.push_back(&scene.SpawnContestant({x, 0, 18 + static_cast<float>(i % 3)}));
        }
        scene.StartPlay();
        state.ResumeTiming();
        for (vorn::Gamer* target : line) {
            scene.Press();
            scene.DragAimAt(SoldierScene::ChestOf(*target));
            scene.Push(eng::PointerEvent::Type::Up, SoldierScene::Centre());
            for (int f = 0; f < 2; ++f) {
                meter.Begin();
                const Clock::time_point start = Clock::now();
                scene.world.world().Frame(kFrame);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                meter.End();
                slowestMs = std::max(slowestMs, ms);
                totalMs += ms;
                ++timed;
            }
            scene.world.RunUntil([&] { return scene.soldier->ready(); }, 3);
        }
        state.counters["shots"] = benchmark::Counter(static_cast<double>(scene.records.attacks.size()));
        state.counters["kills"] = benchmark::Counter(static_cast<double>(
            std::count_if(line.begin(), line.end(), [](const vorn::Gamer* g) { return g->isDeath(); })));
    }
    state.counters["slowest_ms"] = benchmark::Counter(slowestMs);
    state.counters["mean_ms"] = benchmark::Counter(totalMs / std::max(timed, 1));
    meter.Report(state);
}
BENCHMARK(BM_SlowestFrameAroundTwentySniperShots)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
