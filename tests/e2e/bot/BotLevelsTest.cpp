// The game as a user runs it, with the bot playing one launch from a fresh data folder: the tutorial, its reward,
// the rating prompt, then the first red-light level. Won, the bot either declines the offers after it or takes
// them (the extra coins for an advert, the skin progress video) and goes on to the next level. With the innocent
// flag it shoots a contestant who is no target: the level is lost, and the bot retries it (each loss paying the
// small reward) or buys the skip with an advert, which moves on as a win without the win reward.
#include "tests/e2e/bot/Launch.h"

#include <string>
#include <vector>

namespace {

// Game time for the tutorial, the prompt and a whole red-light level with the screens after it.
constexpr int kRunSeconds = 300;
constexpr int kMinWinCoins = 250, kMaxWinCoins = 295, kCoinStep = 5;
constexpr int kMinLossCoins = 50, kMaxLossCoins = 59;
constexpr const char* kLossShown = "rewarded advert suggested 'LevelFailed_Skip'";
constexpr int kCookieScene = 5;  // its place in the build list: the level after red light
constexpr const char* kInnocentShot = "Autoplay: release on contestant";

class BotPlaysTheGame : public vorn::test::Launch {
protected:
    // One launch that plays the rotation that starts with red light for a while on the data folder.
    void Play(const std::string& botFlags, uint32_t seed, int seconds = kRunSeconds) {
        Launch::Play(botFlags + " --remote I_LEVEL_LOOP_ID=0", seed, seconds);
    }

    // The wallet's changes in the order they were made.
    std::vector<int> WalletChanges() const {
        static const std::string kLine = "Wallet: ";
        std::vector<int> changes;
        const std::string log = Log();
        for (size_t at = log.find(kLine); at != std::string::npos; at = log.find(kLine, at + 1)) {
            changes.push_back(std::stoi(log.substr(at + kLine.size(), 12)));  // "+265 coins, ..." reads as 265
        }
        return changes;
    }

    // The tutorial came first and paid its reward; returns it.
    int CheckTheTutorial(const Store& store, const std::vector<int>& changes) {
        EXPECT_EQ(IntOf(store, "GameManager_Tutorial"), 1) << "the tutorial completed\n" << Log();
        EXPECT_NE(Log().find("Autoplay: tap TutorialCompleteParent"), std::string::npos) << "the reward was collected";
        EXPECT_NE(Log().find("Autoplay: tap RatingPopup"), std::string::npos) << "the rating prompt was answered";
        if (changes.empty()) return 0;
        EXPECT_GE(changes[0], kMinWinCoins);
        EXPECT_LE(changes[0], kMaxWinCoins);
        EXPECT_EQ(changes[0] % kCoinStep, 0) << "the tutorial's reward";
        return changes[0];
    }
};

TEST_F(BotPlaysTheGame, TheTutorialThenTheFirstRedLightLevelAreWonInOneLaunch) {
    Play("--autoplay --until-level 2", 21);
    const auto store = ReadStore();
    const std::string log = Log();
    const std::vector<int> changes = WalletChanges();
    ASSERT_GE(changes.size(), 2u) << "the tutorial's reward and the level's\n" << log;
    CheckTheTutorial(store, changes);
    EXPECT_EQ(IntOf(store, "Complete_RedGreenLight_AsSoldier"), 1) << "the red-light level was won\n" << log;
    EXPECT_EQ(IntOf(store, "RegularLevelId"), 2) << "the screens after it led on to the next level";
    EXPECT_EQ(IntOf(store, "last_scene"), kCookieScene);
    // The rotation goes on in the same launch: every level after the tutorial pays a win reward and nothing more.
    int paid = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        paid += changes[i];
        if (i == 0) continue;
        EXPECT_GE(changes[i], kMinWinCoins) << i;
        EXPECT_LE(changes[i], kMaxWinCoins) << i;
        EXPECT_EQ(changes[i] % kCoinStep, 0) << i;
    }
    EXPECT_EQ(IntOf(store, "CoinCount"), paid) << "no extra coins: the offers were declined";
    EXPECT_NE(log.find("Autoplay: tap MainMenu_TouchToStartArea"), std::string::npos) << "the menu was tapped";
    EXPECT_NE(log.find("Autoplay: tap LevelComplete NoThanksButton"), std::string::npos) << "the extra was declined";
    EXPECT_EQ(Count(log, kInnocentShot), 0) << "no innocent was shot";
}

TEST_F(BotPlaysTheGame, TakingTheOffersPaysTheExtraCoinsForAnAdvertAndMovesOn) {
    Play("--autoplay-ads watch", 21);
    const auto store = ReadStore();
    const std::string log = Log();
    const std::vector<int> changes = WalletChanges();
    ASSERT_GE(changes.size(), 3u) << "the tutorial, the win and its extra\n" << log;
    CheckTheTutorial(store, changes);
    EXPECT_EQ(IntOf(store, "Complete_RedGreenLight_AsSoldier"), 1) << log;
    EXPECT_GE(IntOf(store, "RegularLevelId"), 2) << "the skin progress and the (absent) offer led on";
    const int base = changes[1];
    EXPECT_EQ(base % kCoinStep, 0);
    EXPECT_EQ(changes[2], static_cast<int>(static_cast<float>(base) * 1.2f)) << "the extra is 1.2 times the base";
    EXPECT_EQ(changes[1] + changes[2], static_cast<int>(base * 2.2 + 1e-9))
        << "2.2 times the level's base reward, truncated";
    const std::string analytics = Analytics();
    for (const char* event : {"Ads:RewardedSuggested:LevelComplete_ExtraMoney",
                              "Ads:RewardedTriggered:LevelComplete_ExtraMoney", "Ads:Rewarded:Started",
                              "Ads:Rewarded:Reward", "Ads:Rewarded:Closed", "Ads:RewardedTriggered:SkinOffer_"}) {
        EXPECT_NE(analytics.find(event), std::string::npos) << event << " in\n" << analytics;
    }
}

TEST_F(BotPlaysTheGame, ShootingAnInnocentLosesTheRedLightLevelAndTheBotRetries) {
    Play("--autoplay-innocent", 22);
    const auto store = ReadStore();
    const std::string log = Log();
    const std::vector<int> changes = WalletChanges();
    ASSERT_GE(changes.size(), 2u) << log;
    CheckTheTutorial(store, changes);
    EXPECT_EQ(IntOf(store, "Complete_RedGreenLight_AsSoldier"), 0) << "the red-light level was not won\n" << log;
    EXPECT_EQ(IntOf(store, "RegularLevelId"), 1) << "a retry keeps the level";
    const int losses = Count(log, kLossShown);
    ASSERT_GE(losses, 1);
    EXPECT_NE(log.find("Autoplay: tap LevelComplete RetryButton"), std::string::npos);
    EXPECT_GE(Count(log, kInnocentShot), 1 + losses) << "one in the tutorial (which costs nothing), one per attempt";
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i], kMinLossCoins) << "every loss pays";
        EXPECT_LE(changes[i], kMaxLossCoins);
    }
}

TEST_F(BotPlaysTheGame, ALostLevelSkippedWithAnAdvertMovesOnWithoutTheWinReward) {
    Play("--autoplay-innocent --autoplay-ads watch --until-level 2", 22);
    const auto store = ReadStore();
    const std::string log = Log();
    const std::vector<int> changes = WalletChanges();
    ASSERT_GE(changes.size(), 2u) << "the tutorial's reward and the loss's\n" << log;
    CheckTheTutorial(store, changes);
    // The red-light level pays its loss only; what comes after it was paid in the bonus level its offer led to.
    EXPECT_GE(changes[1], kMinLossCoins);
    EXPECT_LE(changes[1], kMaxLossCoins);
    const size_t bonus = log.find("rewarded advert triggered 'GameOffer_");
    ASSERT_NE(bonus, std::string::npos) << "the offer after the skip was taken\n" << log;
    EXPECT_EQ(Count(log.substr(0, bonus), "Wallet: "), 2) << "nothing paid between the loss and the bonus level";
    EXPECT_GE(IntOf(store, "BonusLevelsPlayed"), 1) << log;
    EXPECT_EQ(IntOf(store, "RegularLevelId"), 2) << "the skip moved on to the next level\n" << log;
    EXPECT_NE(Analytics().find("Ads:RewardedTriggered:LevelFailed_Skip"), std::string::npos);
}

}  // namespace
