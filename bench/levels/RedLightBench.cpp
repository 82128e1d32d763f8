// One simulation frame of the red-light level while it is played, headless and without the bot: the crowd runs,
// the doll turns, the guards' lasers pick targets and the targets are shot a second after they are picked (the
// pace of a quick player). A level that ends is started again outside the timing.
#include "tests/game/levels/redlight/RedLightRun.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kShootEvery = 60;  // frames between shots at the caught contestants

std::unique_ptr<vorn::test::RedLightRun> StartLevel() {
    auto run = std::make_unique<vorn::test::RedLightRun>();
    run->StartPlay();
    return run;
}

void BM_RedLightFrame(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    std::unique_ptr<vorn::test::RedLightRun> run = StartLevel();
    int64_t frames = 0, restarts = 0;
    for (auto _ : state) {
        run->world.world().Frame(1.0f / 60.0f);
        if (++frames % kShootEvery == 0) run->KillCaught();
        if (run->Completed()) {
            state.PauseTiming();
            run.reset();
            run = StartLevel();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_RedLightFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
