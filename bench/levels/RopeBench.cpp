// The tug of war's simulation, headless and without the bot. BM_RopeLevel plays the whole level as a player who
// shoots well would (the rope 1.5 s after the losing team has gone over) and reports the share of its game time
// the simulation took. BM_RopeTeamHangs times the frames in which the losing team turns into hanging ragdolls:
// the frame of the edge trigger (six ragdolls switched on, the part of the rope let loose, twelve grips added) and
// the next two, in which the physics world builds the new joints and the team starts to swing.
#include "bench/levels/WholeLevel.h"
#include "tests/game/levels/rope/RopeRun.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using vorn::test::RopeRun;
using Clock = std::chrono::steady_clock;

constexpr double kShotDelay = 1.5;
constexpr double kLevelTimeout = 60;
constexpr float kFrame = vorn::test::TestWorld::kFrame;
constexpr int kFramesAfter = 2;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::unique_ptr<RopeRun> StartLevel(uint32_t seed) {
    auto run = std::make_unique<RopeRun>(RopeRun::Options{.seed = seed, .winnerSide = std::nullopt, .sceneWins = 0});
    run->StartPlay();
    return run;
}

void BM_RopeLevel(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 0;
    vorn::bench::TimeWholeLevels(
        state, [&seed] { return StartLevel(++seed); },
        [](RopeRun& run) { return run.PlayWell(kShotDelay, kLevelTimeout); });
}
BENCHMARK(BM_RopeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RopeTeamHangs(benchmark::State& state) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    uint32_t seed = 0;
    double worstFrame = 0, worstThree = 0, sumThree = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<RopeRun> run = StartLevel(++seed);
        double failing = 0;
        while (!run->TeamFailed() && run->Since(eng::Time::time()) < kLevelTimeout) {
            const auto start = Clock::now();
            run->world.world().Frame(kFrame);
            failing = Seconds(Clock::now() - start);
        }
        if (!run->TeamFailed()) state.SkipWithError("the team never went over");
        double three = failing;
        worstFrame = std::max(worstFrame, failing);
        for (int i = 0; i < kFramesAfter; ++i) {
            const auto start = Clock::now();
            run->world.world().Frame(kFrame);
            const double frame = Seconds(Clock::now() - start);
            worstFrame = std::max(worstFrame, frame);
            three += frame;
        }
        worstThree = std::max(worstThree, three);
        sumThree += three;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstFrame * 1000;
    state.counters["worst_three_frames_ms"] = worstThree * 1000;
    state.counters["mean_three_frames_ms"] = sumThree * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RopeTeamHangs)->Unit(benchmark::kMicrosecond)->Iterations(10);

}  // namespace
