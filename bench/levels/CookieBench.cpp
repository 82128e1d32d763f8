// The sugar cookie's simulation, headless and without the bot. BM_CookieLevel plays the whole level as a player
// who shoots well would (each target 2.5 s after one appears, then one every 1.5 s) and reports the share of
// its game time the simulation took. BM_CookieFrame times one frame of it while it is played: the rows carving,
// the targets crying or running under the guards' lasers, the dancers.
#include "tests/game/levels/cookie/CookieRun.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using vorn::test::CookieRun;
using Clock = std::chrono::steady_clock;

constexpr double kFirstShot = 2.5, kNextShot = 1.5;
constexpr double kLevelTimeout = 200;
constexpr int kShootEvery = 90;  // frames between shots at the waiting targets, in the frame benchmark

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::unique_ptr<CookieRun> StartLevel(uint32_t seed) {
    auto run = std::make_unique<CookieRun>(CookieRun::Options{.seed = seed, .rows = 0, .perRow = 0, .remote = {}});
    run->StartPlay();
    return run;
}

void BM_CookieLevel(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    double simulated = 0, played = 0;
    uint32_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CookieRun> run = StartLevel(++seed);
        state.ResumeTiming();
        const auto start = Clock::now();
        const bool won = run->PlayWell(kFirstShot, kNextShot, kLevelTimeout);
        simulated += Seconds(Clock::now() - start);
        played += eng::Time::time() - run->startedAt;
        if (!won || !run->records.completions.front().isSuccess) state.SkipWithError("the level was not won");
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = played / static_cast<double>(state.iterations());
    state.counters["sim_share_percent"] = played > 0 ? 100 * simulated / played : 0;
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
