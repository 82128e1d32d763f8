// The sugar cookie carved as a contestant, headless and without the bot. BM_CookieGamerLevel plays the whole
// level as a steady hand would (the stick toward each dot of the outline in turn), over the four shapes in turn,
// and reports the share of its game time the simulation took. BM_CookieGamerFrame times one frame of it while
// carving: the needle moving, the sensors, the pieces falling, the shake and its dust.
#include "bench/levels/WholeLevel.h"
#include "tests/game/levels/cookiegamer/CookieGamerRun.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using vorn::test::CookieGamerRun;

constexpr double kLevelTimeout = 40;
constexpr int kShapes = 4;

std::unique_ptr<CookieGamerRun> StartLevel(uint32_t seed) {
    auto run = std::make_unique<CookieGamerRun>(
        CookieGamerRun::Options{.seed = seed, .mapVariant = static_cast<int>(seed % kShapes), .remote = {}});
    run->RunUntilReady();
    return run;
}

void BM_CookieGamerLevel(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 0;
    vorn::bench::TimeWholeLevels(
        state, [&seed] { return StartLevel(++seed); },
        [](CookieGamerRun& run) { return run.TraceOutline(kLevelTimeout); });
}
BENCHMARK(BM_CookieGamerLevel)->Unit(benchmark::kMillisecond)->Iterations(8);

// One frame of carving; a carved cookie is played again from the start.
void BM_CookieGamerFrame(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 1;
    std::unique_ptr<CookieGamerRun> run = StartLevel(seed);
    run->PlanTrace();
    int64_t restarts = 0;
    for (auto _ : state) {
        run->TraceStep();
        if (run->Completed()) {
            state.PauseTiming();
            run.reset();
            run = StartLevel(++seed);
            run->PlanTrace();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_CookieGamerFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
