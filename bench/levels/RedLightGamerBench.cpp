// Red light, green light as a contestant, headless and without the bot. BM_RedLightGamerLevel plays the whole level
// as a careful player would (the stick pressed at each green, let go 0.35 s before red, through the real joystick)
// and reports the share of its game time the simulation took. BM_RedLightGamerFrame times one frame while it is
// played: the crowd running, the doll singing and turning, the caught contestants shot, the camera following.
#include "bench/levels/WholeLevel.h"
#include "tests/game/levels/redlightgamer/RedLightGamerRun.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using vorn::test::RedLightGamerRun;

constexpr double kMargin = 0.35;  // seconds before red the careful player lets go
constexpr double kLevelTimeout = 120;

std::unique_ptr<RedLightGamerRun> StartLevel(uint32_t seed) {
    RedLightGamerRun::Options options;
    options.seed = seed;
    return std::make_unique<RedLightGamerRun>(options);
}

void BM_RedLightGamerLevel(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 0;
    vorn::bench::TimeWholeLevels(
        state, [&seed] { return StartLevel(++seed); },
        [](RedLightGamerRun& run) { return run.PlayWell(kMargin, kLevelTimeout); });
}
BENCHMARK(BM_RedLightGamerLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The frames of a level being played: the careful player's hand each frame, restarted outside the timing when won.
void BM_RedLightGamerFrame(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 1;
    std::unique_ptr<RedLightGamerRun> run = StartLevel(seed);
    int64_t restarts = 0;
    for (auto _ : state) {
        run->PlayWell(kMargin, RedLightGamerRun::kFrame / 2);  // one frame of it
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
BENCHMARK(BM_RedLightGamerFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
