// The game as a user runs it, in the default rotation, with the bot playing one launch from a fresh data folder:
// the tutorial, then the glass bridge, the first level of the rotation. Won, the store counts the bridge and the
// rotation moves on; shot at a tempered panel (or an innocent), the bridge is lost and retried, and the rotation
// stays on it.
#include "tests/e2e/bot/Launch.h"

namespace {

// Game time for the tutorial with its screens and a whole bridge with the screens after it.
constexpr int kRunSeconds = 200;
constexpr const char* kCompleteKey = "Complete_GameManager_Jump_AsSoldier";

using BotPlaysTheBridge = vorn::test::Launch;

TEST_F(BotPlaysTheBridge, TheTutorialThenTheBridgeAreWonInOneLaunch) {
    Play("--autoplay", 31, kRunSeconds);
    const auto store = ReadStore();
    const std::string log = Log();
    EXPECT_EQ(IntOf(store, "GameManager_Tutorial"), 1) << log;
    ASSERT_EQ(store.count(kCompleteKey), 1u) << "the bridge was won\n" << log;
    EXPECT_EQ(IntOf(store, kCompleteKey), 1);
    EXPECT_GE(IntOf(store, "RegularLevelId"), 2) << "the rotation moved on";
    EXPECT_GE(Count(log, "Autoplay: release on false panel") + Count(log, "Autoplay: release on target"), 4)
        << "one shot for each of the four who land on a false panel";
    EXPECT_EQ(Count(log, "Autoplay: release on tempered panel"), 0);
    EXPECT_EQ(Count(log, "Autoplay: release on contestant"), 0);
}

TEST_F(BotPlaysTheBridge, AnInnocentRunLosesTheBridgeAndRetriesIt) {
    Play("--autoplay-innocent", 32, kRunSeconds);
    const auto store = ReadStore();
    const std::string log = Log();
    EXPECT_EQ(IntOf(store, kCompleteKey), 0) << "the bridge was not won\n" << log;
    EXPECT_EQ(IntOf(store, "RegularLevelId"), 1) << "a retry keeps the level";
    EXPECT_GE(Count(log, "Autoplay: release on tempered panel") + Count(log, "Autoplay: release on contestant"), 2)
        << "the tutorial's innocent and at least one on the bridge";
    EXPECT_GE(Count(log, "Autoplay: tap LevelComplete RetryButton"), 1) << log;
}

}  // namespace
