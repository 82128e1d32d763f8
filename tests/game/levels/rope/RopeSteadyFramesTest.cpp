// Frames of the tug of war's drift allocate nothing: both teams pulling, every link of the rope and every body on
// it following the rope as it moves toward the winners.
#include "engine/core/Log.h"
#include "tests/game/levels/rope/RopeRun.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vorn::test {
namespace {

constexpr int kWarmUpFrames = 60;     // lists, caches and the physics' pairs reach their working size
constexpr int kMeasuredFrames = 180;  // three seconds

TEST(RopeSteadyFrames, TheDriftAllocatesNothing) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    for (const int side : {0, 1}) {
        SCOPED_TRACE("winners on side " + std::to_string(side));
        RopeRun run({.seed = 2, .winnerSide = side, .sceneWins = 0});
        run.StartPlay();
        ASSERT_TRUE(
            run.world.RunUntil([&] { return std::fabs(run.controller->aimBalanceMag) == RopeController::kDrift; }, 8));
        run.world.Step(kWarmUpFrames);
        const float from = run.RopeX();
        long total = 0, worst = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const long before = eng::test::AllocationCount();
            run.world.Step();
            const long n = eng::test::AllocationCount() - before;
            total += n;
            worst = std::max(worst, n);
        }
        EXPECT_EQ(total, 0) << "worst frame: " << worst << " allocations";
        EXPECT_GT(std::fabs(run.RopeX() - from), 1) << "the rope moved with the teams on it";
        EXPECT_FALSE(run.TeamFailed()) << "the window lies before the team goes over";
    }
}

}  // namespace
}  // namespace vorn::test
