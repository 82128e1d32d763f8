// The red-light controller's tuning rules: the player's time by completions and the odds of a runaway.
#include "game/levels/redlight/GameManager_RedGreenLight_AsSoldier.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/game/levels/redlight/RedLightRun.h"

#include <gtest/gtest.h>

#include <limits>

namespace vorn::test {
namespace {

// One row of the table: a count of completed levels, the remote overrides in force and the seconds
// the player should get.
struct TimeCase {
    int completeCount;
    std::vector<sdk::RemoteConfigService::Override> remote;
    int expected;
};

TEST(RedLightRules, ThePlayersTimeShrinksWithWinsButNeverBelow18) {
    // The rows trace the rule: 35 less 2 per win gives 33 after one win and 19 after eight, while
    // nine would give 17 and is held at 18. The largest int must also land on 18, so the
    // multiplication may not wrap around. A remote base of 90 is cut to 50, and one of 10 is
    // raised to 18.
    const std::vector<TimeCase> cases = {
        {0, {}, 35},
        {1, {}, 33},
        {8, {}, 19},
        {9, {}, 18},
        {1000, {}, 18},
        {std::numeric_limits<int>::max(), {}, 18},
        {0, {{"I_PLAYER_TIME", "90"}}, 50},
        {3, {{"I_PLAYER_TIME_DECREASE_MULTIPLIER", "0"}}, 35},
        {2, {{"I_PLAYER_TIME", "10"}}, 18},
    };
    for (const TimeCase& c : cases) {
        TestWorld world;
        sdk::RemoteConfigService::SetOverrides(c.remote);
        EXPECT_EQ(GameManager_RedGreenLight_AsSoldier::PlayerTimeFor(c.completeCount), c.expected) << c.completeCount;
    }
}

// The level itself starts the red with that time.
TEST(RedLightRules, TheFirstRedOfAVeteranGivesTheFloorTime) {
    // Twenty-five wins would take 50 s off the base of 35, so the floor decides here.
    RedLightRun run({.seed = 1, .completeCount = 25, .remote = {}});
    run.StartPlay();
    ASSERT_TRUE(run.RunToRed(1));
    const std::vector<int> ticks = run.PlayerTicksSince(run.records.reds[0]);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), 18);
    EXPECT_EQ(run.controller->basePlayerTime, 18);
}

TEST(RedLightRules, RunawayOddsGrowWithWinsWithinTwoAndTen) {
    struct Case {
        int completeCount;
        // A larger m means rarer runaways: 4 is a chance of 25 %, 2 is 50 %.
        float lo, hi;  // 1 in m
    };
    const std::vector<Case> cases = {
        {1, 6.6f, 6.7f},    // about 15 %
        {7, 3.9f, 4.1f},    // 25 %
        {97, 2.0f, 2.01f},  // 4 / log10(100) = 2
        {100000, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        const float m = GameManager_RedGreenLight_AsSoldier::RunAwayOdds(c.completeCount);
        EXPECT_GE(m, c.lo) << c.completeCount;
        EXPECT_LE(m, c.hi) << c.completeCount;
    }
}

}  // namespace
}  // namespace vorn::test
