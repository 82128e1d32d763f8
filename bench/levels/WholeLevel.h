#pragma once
// Times whole levels played well: each run starts outside the timing, plays to its end inside it, and is torn
// down outside it again. Reports the game time one level lasted and the share of it the simulation took.
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace vorn::bench {

// `start()` gives a run in play (with `started`, the game time play began, and `records.completions`);
// `play(run)` plays it to its end and says whether it ended.
template <class Start, class Play>
void TimeWholeLevels(benchmark::State& state, Start start, Play play) {
    using Clock = std::chrono::steady_clock;
    double simulated = 0, played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = start();
        state.ResumeTiming();
        const auto begin = Clock::now();
        const bool won = play(*run);
        simulated += std::chrono::duration<double>(Clock::now() - begin).count();
        played += eng::Time::time() - run->started;
        if (!won || !run->records.completions.front().isSuccess) state.SkipWithError("the level was not won");
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = played / static_cast<double>(state.iterations());
    state.counters["sim_share_percent"] = played > 0 ? 100 * simulated / played : 0;
}

}  // namespace vorn::bench
