// The sugar cookie's simulation, headless and without the bot. BM_CookieLevel plays the whole level as a player
// who shoots well would (each target 2.5 s after one appears, then one every 1.5 s) and reports the share of
// its game time the simulation took. BM_CookieFrame times one frame of it while it is played: the rows carving,
// the targets crying or running under the guards' lasers, the dancers.
#include "bench/levels/WholeLevel.h"
#include "tests/game/levels/cookie/CookieRun.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using vorn::test::CookieRun;

constexpr double kFirstShot = 2.5, kNextShot = 1.5;
constexpr double kLevelTimeout = 200;
constexpr int kShootEvery = 90;  // frames between shots at the waiting targets, in the frame benchmark

std::unique_ptr<CookieRun> StartLevel(uint32_t seed) {
    auto run = std::make_unique<CookieRun>(CookieRun::Options{.seed = seed, .rows = 0, .perRow = 0, .remote = {}});
    run->StartPlay();
    return run;
}

void BM_CookieLevel(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 0;
    vorn::bench::TimeWholeLevels(
        state, [&seed] { return StartLevel(++seed); },
        [](CookieRun& run) { return run.PlayWell(kFirstShot, kNextShot, kLevelTimeout); });
}
BENCHMARK(BM_CookieLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CookieFrame(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 1;
    std::unique_ptr<CookieRun> run = StartLevel(seed);
    int64_t frames = 0, restarts = 0;
    for (auto _ : state) {
        run->world.world().Frame(vorn::test::TestWorld::kFrame);
        if (++frames % kShootEvery == 0) {
            if (vorn::Agent* target = run->FirstLivingTarget()) target->GetKilled();
        }
        if (run->Completed()) {
            state.PauseTiming();
            run.reset();
            run = StartLevel(++seed);
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_CookieFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
