// The game as a user runs it, in the default rotation, with the bot playing one launch from a fresh data folder:
// the tutorial, then the glass bridge, the first level of the rotation. Won, the store counts the bridge and the
// rotation moves on; shot at a tempered panel (or an innocent), the bridge is lost and retried, and the rotation
// stays on it.
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Game time for the tutorial with its screens and a whole bridge with the screens after it.
constexpr int kRunSeconds = 200;
constexpr const char* kCompleteKey = "Complete_GameManager_Jump_AsSoldier";

eng::test::ProcessOutcome RunVorn(const std::string& args) {
    return eng::test::RunProcess(std::string(VORN_EXECUTABLE) + " " + args + " 2>&1");
}

class BotPlaysTheBridge : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vorn-bridge-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    void Play(const std::string& botFlags, uint32_t seed, int seconds = kRunSeconds) {
        const auto game = RunVorn("--headless --ads auto --seed " + std::to_string(seed) + " " + botFlags +
                                  " --seconds " + std::to_string(seconds) + " --data-dir " + dir.string());
        EXPECT_EQ(game.status, 0) << game.out;
    }

    std::map<std::string, int> Store() const {
        const auto prefs = RunVorn("--print-prefs --data-dir " + dir.string());
        EXPECT_EQ(prefs.status, 0) << prefs.out;
        std::map<std::string, int> store;
        std::istringstream lines(prefs.out);
        for (std::string line; std::getline(lines, line);) {
            const size_t a = line.find('\t'), b = line.rfind('\t');
            if (a == std::string::npos || b <= a) continue;
            try {
                store[line.substr(0, a)] = std::stoi(line.substr(b + 1));
            } catch (const std::exception&) {  // a string value: not one these tests read
            }
        }
        return store;
    }

    std::string Log() const {
        std::ifstream in(dir / "vorn.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static int Count(const std::string& text, const std::string& needle) {
        int n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(BotPlaysTheBridge, TheTutorialThenTheBridgeAreWonInOneLaunch) {
    Play("--autoplay", 31);
    const auto store = Store();
    const std::string log = Log();
    EXPECT_EQ(store.count("GameManager_Tutorial") ? store.at("GameManager_Tutorial") : 0, 1) << log;
    ASSERT_EQ(store.count(kCompleteKey), 1u) << "the bridge was won\n" << log;
    EXPECT_EQ(store.at(kCompleteKey), 1);
    EXPECT_GE(store.at("RegularLevelId"), 2) << "the rotation moved on";
    EXPECT_GE(Count(log, "Autoplay: release on false panel") + Count(log, "Autoplay: release on target"), 4)
        << "one shot for each of the four who land on a false panel";
    EXPECT_EQ(Count(log, "Autoplay: release on tempered panel"), 0);
    EXPECT_EQ(Count(log, "Autoplay: release on contestant"), 0);
}

// The rotation's first three levels in one launch: the fourth (tug of war) is entered and has no content yet,
// so the run idles there until its time is up.
TEST_F(BotPlaysTheBridge, TheDefaultRotationIsWonThroughTheCookieInOneLaunch) {
    constexpr int kRotationSeconds = 600;
    Play("--autoplay", 33, kRotationSeconds);
    const auto store = Store();
    const std::string log = Log();
    const auto value = [&](const char* key) { return store.count(key) ? store.at(key) : 0; };
    EXPECT_EQ(value("GameManager_Tutorial"), 1) << log;
    EXPECT_EQ(value("Complete_GameManager_Jump_AsSoldier"), 1) << log;
    EXPECT_EQ(value("Complete_RedGreenLight_AsSoldier"), 1) << log;
    EXPECT_EQ(value("Complete_GameManager_Sugar"), 1) << log;
    EXPECT_EQ(value("RegularLevelId"), 4) << log;
}

TEST_F(BotPlaysTheBridge, AnInnocentRunLosesTheBridgeAndRetriesIt) {
    Play("--autoplay-innocent", 32);
    const auto store = Store();
    const std::string log = Log();
    EXPECT_EQ(store.count(kCompleteKey) ? store.at(kCompleteKey) : 0, 0) << "the bridge was not won\n" << log;
    EXPECT_EQ(store.at("RegularLevelId"), 1) << "a retry keeps the level";
    EXPECT_GE(Count(log, "Autoplay: release on tempered panel") + Count(log, "Autoplay: release on contestant"), 2)
        << "the tutorial's innocent and at least one on the bridge";
    EXPECT_GE(Count(log, "Autoplay: tap LevelComplete RetryButton"), 1) << log;
}

}  // namespace
