// The game as a user runs it, with the bot playing: from a fresh data folder the first launch opens the
// tutorial, the bot shoots its targets and collects the reward, which leads on to the first red-light level;
// the next launch opens that level where it was left, and the bot wins it. With the innocent flag it shoots a
// contestant who is no target and the red-light level is lost.
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <cstdint>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Game time for the tutorial with its reward screen, and for a whole red-light level.
constexpr int kTutorialSeconds = 40;
constexpr int kRedLightSeconds = 200;
constexpr int kMinTutorialCoins = 250, kMaxTutorialCoins = 295, kCoinStep = 5;
constexpr int kRedLightScene = 3;  // its place in the build list
constexpr const char* kInnocentShot = "Autoplay: release on contestant";

using Outcome = eng::test::ProcessOutcome;

Outcome RunVorn(const std::string& args) {
    return eng::test::RunProcess(std::string(VORN_EXECUTABLE) + " " + args + " 2>&1");
}

class BotPlaysTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vorn-bot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // One launch that plays for a while on the data folder.
    void Play(const std::string& botFlag, uint32_t seed, int seconds) {
        const Outcome game = RunVorn("--headless --seed " + std::to_string(seed) + " " + botFlag +
                                 " --remote I_LEVEL_LOOP_ID=0 --seconds " + std::to_string(seconds) + " --data-dir " +
                                 dir.string());
        EXPECT_EQ(game.status, 0) << game.out;
    }

    // What the store holds: key -> value.
    std::map<std::string, std::string> Store() const {
        const Outcome prefs = RunVorn("--print-prefs --data-dir " + dir.string());
        EXPECT_EQ(prefs.status, 0) << prefs.out;
        std::map<std::string, std::string> store;
        std::istringstream lines(prefs.out);
        for (std::string line; std::getline(lines, line);) {
            const size_t a = line.find('\t'), b = line.rfind('\t');
            if (a != std::string::npos && b > a) store[line.substr(0, a)] = line.substr(b + 1);
        }
        return store;
    }

    // The first launch: the tutorial is played, its reward collected, and the red-light level is next.
    void PlayTheTutorial(const std::string& botFlag) {
        Play(botFlag, 21, kTutorialSeconds);
        const auto store = Store();
        EXPECT_EQ(IntOf(store, "GameManager_Tutorial"), 1) << "the tutorial completed\n" << Log();
        EXPECT_EQ(IntOf(store, "RegularLevelId"), 1) << "its next button led on to the first regular level";
        EXPECT_EQ(IntOf(store, "last_scene"), kRedLightScene);
        const int coins = IntOf(store, "CoinCount");
        EXPECT_GE(coins, kMinTutorialCoins);
        EXPECT_LE(coins, kMaxTutorialCoins);
        EXPECT_EQ(coins % kCoinStep, 0) << "the tutorial's reward";
        EXPECT_NE(Log().find("Autoplay: tap TutorialCompleteParent"), std::string::npos) << "the reward was collected";
    }

    static size_t Count(const std::string& text, const std::string& needle) {
        size_t n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }

    std::string Log() const {
        std::ifstream in(dir / "vorn.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static int IntOf(const std::map<std::string, std::string>& store, const std::string& key) {
        const auto it = store.find(key);
        return it == store.end() ? 0 : std::stoi(it->second);
    }

    fs::path dir;
};

TEST_F(BotPlaysTheGame, TheTutorialThenTheFirstRedLightLevelAreWon) {
    PlayTheTutorial("--autoplay");
    const int coins = IntOf(Store(), "CoinCount");
    Play("--autoplay", 22, kRedLightSeconds);
    const auto store = Store();
    const std::string log = Log();
    EXPECT_EQ(IntOf(store, "Complete_RedGreenLight_AsSoldier"), 1) << "the red-light level was won\n" << log;
    EXPECT_EQ(IntOf(store, "RegularLevelId"), 1);
    EXPECT_EQ(IntOf(store, "CoinCount"), coins) << "the tutorial's coins are kept";
    EXPECT_NE(log.find("Autoplay: tap MainMenu_TouchToStartArea"), std::string::npos) << "the menu was tapped";
    EXPECT_EQ(Count(log, kInnocentShot), 0u) << "no innocent was shot";
}

TEST_F(BotPlaysTheGame, ShootingAnInnocentLosesTheRedLightLevel) {
    // The tutorial has no guards: its innocent costs nothing and its targets still complete it.
    PlayTheTutorial("--autoplay-innocent");
    EXPECT_EQ(Count(Log(), kInnocentShot), 1u);
    Play("--autoplay-innocent", 22, kRedLightSeconds);
    const auto store = Store();
    EXPECT_EQ(IntOf(store, "Complete_RedGreenLight_AsSoldier"), 0) << "the red-light level was not won\n" << Log();
    EXPECT_EQ(IntOf(store, "RegularLevelId"), 1);
    EXPECT_EQ(Count(Log(), kInnocentShot), 2u) << "one innocent in each level";
}

}  // namespace
