// The contestant's side in one launch from a fresh data folder, with the bot taking every offer and the cookie
// offer switched on: after the glass bridge the cookie carved as a contestant, after red light its field run as a
// contestant, each reached through its offer, played and won, and the rotation going on from the regular level
// that was left.
#include "tests/e2e/bot/Launch.h"

namespace {

constexpr int kRunSeconds = 900;  // the run stops at the goal long before
constexpr int kCookieScene = 5;   // places in the build list
constexpr int kRedLightScene = 3;

using BotPlaysTheContestantSide = vorn::test::Launch;

TEST_F(BotPlaysTheContestantSide, BothBonusLevelsAreReachedThroughTheirOffersAndWon) {
    Play("--autoplay --autoplay-ads watch --remote B_ENABLE_BONUS_LEVEL_COOKIE_GAME=true --until-level 3", 51,
         kRunSeconds);
    const auto store = ReadStore();
    const std::string log = Log();
    const std::string analytics = Analytics();
    // The bridge (regular level 1) offers the cookie, red light (level 2) its own field.
    for (const char* placement : {"GameOffer_bonus_cookie_as_gamer", "GameOffer_bonus_redlight_as_gamer"}) {
        EXPECT_NE(log.find(std::string("rewarded advert triggered '") + placement + "'"), std::string::npos)
            << placement << "\n" << log;
        EXPECT_NE(analytics.find(placement), std::string::npos) << placement;
    }
    EXPECT_EQ(Count(log, "GameManager_Sugar_AsGamer: the cookie is carved, the level is won"), 1) << log;
    // In the analytics too: the result after the cookie's offer suggests the win's extra coins, not a loss's skip.
    const size_t cookie = analytics.find("RewardedTriggered:GameOffer_bonus_cookie_as_gamer");
    ASSERT_NE(cookie, std::string::npos);
    const size_t won = analytics.find("RewardedSuggested:LevelComplete_ExtraMoney", cookie);
    EXPECT_NE(won, std::string::npos);
    EXPECT_LT(won, analytics.find("RewardedSuggested:LevelFailed_Skip", cookie));
    EXPECT_GE(IntOf(store, "Complete_GameManager_RedGreenLight_AsGamer"), 1) << log;
    EXPECT_GE(IntOf(store, "BonusLevelsPlayed"), 2);
    // Each bonus level led on from the regular level that was left: the bridge, then red light, then the cookie.
    EXPECT_EQ(IntOf(store, "Complete_GameManager_Jump_AsSoldier"), 1);
    EXPECT_EQ(IntOf(store, "Complete_RedGreenLight_AsSoldier"), 1);
    EXPECT_EQ(IntOf(store, "last_before_bonus_scene"), kRedLightScene);
    EXPECT_EQ(IntOf(store, "RegularLevelId"), 3);
    EXPECT_EQ(IntOf(store, "last_scene"), kCookieScene);
}

}  // namespace
