// The glass bridge's simulation, headless and without the bot. BM_BridgeLevel plays the whole level as a player
// who shoots well would (the false panel under each target 2.5 s after it is shown) and reports the share of
// its game time the simulation took. BM_BridgePanelBurst times the frame in which the false panel under a target
// is shot: the shards turned loose, the contestant's ragdoll, the break effect.
#include "bench/levels/WholeLevel.h"
#include "tests/game/levels/bridge/BridgeRun.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using vorn::test::BridgeRun;
using Clock = std::chrono::steady_clock;

constexpr double kShotDelay = 2.5;
constexpr double kLevelTimeout = 200;
constexpr float kFrame = vorn::test::TestWorld::kFrame;
// After the burst, this many frames of shards and body falling are watched for the worst one.
constexpr int kAfterFrames = 60;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_BridgeLevel(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    vorn::bench::TimeWholeLevels(
        state,
        [] {
            auto run = std::make_unique<BridgeRun>();
            run->StartPlay();
            return run;
        },
        [](BridgeRun& run) { return run.PlayWell(kShotDelay, kLevelTimeout); });
}
BENCHMARK(BM_BridgeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BridgePanelBurst(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    double worstAfter = 0, worstBurst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<BridgeRun>();
        run->StartPlay();
        if (!run->RunToHunt(1, 40)) state.SkipWithError("no target");
        vorn::Glass* panel = BridgeRun::PanelUnder(*run->Failed());
        state.ResumeTiming();
        const auto start = Clock::now();
        BridgeRun::ShootPanel(*panel);
        run->world.world().Frame(kFrame);
        worstBurst = std::max(worstBurst, Seconds(Clock::now() - start));
        state.PauseTiming();
        for (int i = 0; i < kAfterFrames; ++i) {
            const auto t = Clock::now();
            run->world.world().Frame(kFrame);
            worstAfter = std::max(worstAfter, Seconds(Clock::now() - t));
        }
        run.reset();
        state.ResumeTiming();
    }
    state.counters["worst_burst_ms"] = worstBurst * 1000;
    state.counters["worst_after_ms"] = worstAfter * 1000;
}
BENCHMARK(BM_BridgePanelBurst)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
