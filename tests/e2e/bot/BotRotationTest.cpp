// The whole default rotation in one launch from a fresh data folder, with the bot taking every offer: the
// tutorial, then the glass bridge, red light, the cookie and tug of war, each won, the machine-gun bonus level
// accepted after them and played, and the rotation back at the glass bridge as regular level 5, where the run
// stops.
#include "tests/e2e/bot/Launch.h"

namespace {

// Enough game time for five levels, their screens, the bonus levels and a lost level or two on the way; the run
// stops at the goal long before.
constexpr int kRunSeconds = 1800;
constexpr int kBridgeScene = 6;  // its place in the build list

using BotPlaysTheRotation = vorn::test::Launch;

TEST_F(BotPlaysTheRotation, EveryLevelIsWonTheBonusIsPlayedAndTheRotationComesBackToTheBridge) {
    Play("--autoplay --autoplay-ads watch --until-level 5", 41, kRunSeconds);
    const auto store = ReadStore();
    const std::string log = Log();
    EXPECT_NE(log.find("Regular level 5 reached (GameJump_AsSoldier): stopping"), std::string::npos) << log;
    EXPECT_EQ(IntOf(store, "GameManager_Tutorial"), 1) << log;
    for (const char* level : {"Complete_GameManager_Jump_AsSoldier", "Complete_RedGreenLight_AsSoldier",
                              "Complete_GameManager_Sugar", "Complete_GameManager_Rope_AsSoldier"}) {
        EXPECT_GE(IntOf(store, level), 1) << level << "\n" << log;
    }
    EXPECT_GE(IntOf(store, "Complete_GameManager_MassKill"), 1) << log;
    EXPECT_GE(IntOf(store, "BonusLevelsPlayed"), IntOf(store, "Complete_GameManager_MassKill"));
    EXPECT_GE(Count(log, "Autoplay: tap GameOfferCanvas"), 1) << "an offer was taken\n" << log;
    EXPECT_EQ(IntOf(store, "RegularLevelId"), 5) << log;
    EXPECT_EQ(IntOf(store, "last_scene"), kBridgeScene) << log;
    EXPECT_EQ(Count(log, "Autoplay: release on contestant"), 0) << "no innocent was shot";
}

}  // namespace
