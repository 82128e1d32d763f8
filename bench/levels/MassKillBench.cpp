// The mass-kill level's simulation, headless and without the bot. BM_MassKillLevel plays the whole level as a
// quick gunner would (the runner nearest the post shot every half second from the start of the hunt, so most
// fall, some escape and the countdown may end it) and reports the share of its game time the simulation took.
// BM_MassKillFrame times one frame of the hunt: the crowd running down the field under its headers, the fallen
// turning into ragdolls, the escaped ones dancing at the line.
#include "bench/levels/WholeLevel.h"
#include "tests/game/levels/masskill/MassKillRun.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using vorn::test::MassKillRun;

constexpr double kShotEvery = 0.5;
constexpr double kLevelTimeout = 60;
constexpr int kShootEveryFrames = 30;  // the same pace in the frame benchmark

std::unique_ptr<MassKillRun> StartLevel(uint32_t seed) {
    return std::make_unique<MassKillRun>(MassKillRun::Seeded(seed));
}

void BM_MassKillLevel(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 0;
    vorn::bench::TimeWholeLevels(
        state, [&seed] { return StartLevel(++seed); },
        [](MassKillRun& run) { return run.MowDown(kShotEvery, kLevelTimeout); });
}
BENCHMARK(BM_MassKillLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MassKillFrame(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 1;
    std::unique_ptr<MassKillRun> run = StartLevel(seed);
    run->RunToHunt();
    int64_t frames = 0, restarts = 0;
    for (auto _ : state) {
        run->world.world().Frame(vorn::test::TestWorld::kFrame);
        if (++frames % kShootEveryFrames == 0) {
            if (vorn::Gamer* g = run->Nearest()) g->GetKilled();
        }
        if (run->Completed()) {
            state.PauseTiming();
            run.reset();
            run = StartLevel(++seed);
            run->RunToHunt();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_MassKillFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
