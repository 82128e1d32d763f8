// The vorn program as a user runs it: exit statuses, the stats line, storage.
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Outcome = eng::test::ProcessOutcome;

// `env` goes before the command, e.g. "VORN_CONTENT=/x"; with `withErrors` stderr is captured too.
Outcome RunVorn(const std::string& args, bool withErrors = false, const std::string& env = "") {
    // The line relies on shell syntax: the assignment in front, the redirection behind. Nothing is
    // quoted, so arguments and paths must hold no spaces. Dropping stderr leaves only stdout in
    // `out`, which lets tests parse it whole or compare it exactly.
    return eng::test::RunProcess(env + " " + std::string(VORN_EXECUTABLE) + " " + args +
                                 (withErrors ? " 2>&1" : " 2>/dev/null"));
}

// Gives each test its own folder. Runs inside one test share `dir / "data"`, so a later run finds
// the store and log an earlier one left; several tests depend on that.
class VornProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, the test name keeps
        // tests within one process apart.
        dir = fs::temp_directory_path() / ("vorn-process-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Creates only the parent. The program makes "data" itself, and a test that plants files
        // there must create it first.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string DataDir() const { return "--data-dir " + (dir / "data").string(); }
    // Returns an empty string when the log does not exist, so a search in it finds nothing instead
    // of failing here.
    std::string Log() const {
        std::ifstream in(dir / "data" / "vorn.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static size_t Count(const std::string& text, const std::string& needle) {
        size_t n = 0;
        // Moves on by one character, so overlapping matches count too: "aa" is found twice in
        // "aaa".
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(VornProcess, HeadlessRunPrintsOneStatsLine) {
    const Outcome o = RunVorn("--headless --frames 30 --seed 3 --stats " + DataDir());
    ASSERT_EQ(o.status, 0) << o.out;
    const auto json = nlohmann::json::parse(o.out);
    EXPECT_EQ(json.at("frames").get<int>(), 30);
    // 30 frames make 0.5 seconds because a headless frame advances the game by 1/60 second.
    EXPECT_NEAR(json.at("seconds").get<double>(), 0.5, 1e-3);
    // Timings depend on the machine, so they only have to be present and not negative; `at` throws
    // on a missing key.
    for (const char* key : {"sim_ms_p50", "sim_ms_p99", "render_ms_p50", "render_ms_p99", "fps"}) {
        EXPECT_GE(json.at(key).get<double>(), 0.0) << key;
    }
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
    EXPECT_TRUE(fs::exists(dir / "data" / "vorn.log"));
}

TEST_F(VornProcess, SecondsLimitCountsGameTime) {
    const Outcome o = RunVorn("--headless --seconds 2 --stats " + DataDir());
    ASSERT_EQ(o.status, 0);
    // 2 seconds at 60 frames each. The exact count can hold on a slow machine only because the
    // limit follows game time, not the wall clock.
    EXPECT_EQ(nlohmann::json::parse(o.out).at("frames").get<int>(), 120);
}

TEST_F(VornProcess, BadFlagsExitWithStatusTwo) {
    EXPECT_EQ(RunVorn("--no-such-flag").status, 2);
    EXPECT_EQ(RunVorn("--frames lots").status, 2);
    EXPECT_EQ(RunVorn("--headless --ads sometimes").status, 2);
    EXPECT_EQ(RunVorn("--headless --review maybe").status, 2);
    EXPECT_EQ(RunVorn("--headless --analytics yes").status, 2);
    const Outcome help = RunVorn("--help");
    EXPECT_EQ(help.status, 0);
    // Found with stderr dropped, so the help text goes to stdout.
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
}

TEST_F(VornProcess, AnUnusableDataFolderExitsWithStatusOne) {
    // A regular file as the parent makes "file/sub" impossible to create whatever the user's
    // permissions. The temporary stream closes at the end of the statement, so the file is
    // complete before the program runs.
    std::ofstream(dir / "file") << "not a folder";
    EXPECT_EQ(RunVorn("--headless --frames 1 --data-dir " + (dir / "file" / "sub").string()).status, 1);
}

TEST_F(VornProcess, ACorruptSaveIsMovedAsideAndTheGameStarts) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.db", std::ios::binary) << std::string(4096, '\x5a');
    ASSERT_EQ(RunVorn("--headless --frames 5 " + DataDir()).status, 0);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        // `rfind` at position 0 is a prefix test. What follows the dash is left open.
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) movedAside = true;
    }
    EXPECT_TRUE(movedAside);
}

TEST_F(VornProcess, PrintPrefsListsEveryStoredKeyWithItsTypeAndValueWithoutStartingTheGame) {
    const Outcome fresh = RunVorn("--print-prefs " + DataDir());
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.out, "");
    ASSERT_EQ(RunVorn("--headless --seconds 3 " + DataDir()).status, 0);
    const Outcome printed = RunVorn("--print-prefs " + DataDir());
    EXPECT_EQ(printed.status, 0);
    // Comparing the whole output also proves that this is the only key stored.
    EXPECT_EQ(printed.out, "last_scene\tint\t8\n") << "a first run opens the tutorial";
    // Three runs shared this log, two of them printing; only the game run may add the line.
    EXPECT_EQ(Count(Log(), "Vorn starting"), 1u) << "printing does not start the game";
}

TEST_F(VornProcess, ASceneFlagStartsThereAndTheNextRunReopensIt) {
    ASSERT_EQ(RunVorn("--headless --seconds 3 --scene Game_Rope_AsSoldier " + DataDir()).status, 0);
    EXPECT_EQ(RunVorn("--print-prefs " + DataDir()).out, "last_scene\tint\t9\n");
    // Every scene the rotation opens is stored as the last one: a run that opened the tutorial would leave 8.
    ASSERT_EQ(RunVorn("--headless --seconds 3 " + DataDir()).status, 0);
    EXPECT_EQ(RunVorn("--print-prefs " + DataDir()).out, "last_scene\tint\t9\n");
    // Four runs, two of them games. The count also shows that a new run adds to the log instead of
    // replacing it.
    EXPECT_EQ(Count(Log(), "Vorn starting"), 2u);
}

TEST_F(VornProcess, AnUnknownSceneExitsWithStatusTwoListingTheValidNames) {
    // Captures stderr as well, since the names are looked for in the error output. "Nowhere" is
    // among them: the message must repeat what was typed.
    const Outcome o = RunVorn("--headless --scene Nowhere " + DataDir(), true);
    EXPECT_EQ(o.status, 2);
    for (const char* name : {"Nowhere", "Game_RedGreenLight_AsSoldier", "Tutorial", "GameSugar_AsGamer"}) {
        EXPECT_NE(o.out.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(RunVorn("--headless --scene Transition " + DataDir()).status, 2) << "not a level scene";
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db")) << "a bad command line touches no save";
}

TEST_F(VornProcess, ResetDeletesEveryStoredKeyBeforeStarting) {
    ASSERT_EQ(RunVorn("--headless --seconds 3 --scene GameJump_AsSoldier " + DataDir()).status, 0);
    // Reset works together with printing: the key is deleted first, so nothing is left to list.
    EXPECT_EQ(RunVorn("--reset --print-prefs " + DataDir()).out, "");
    // Stores a key again, since the reset above emptied the store. Without the next reset the game
    // would reopen this scene instead of the tutorial.
    ASSERT_EQ(RunVorn("--headless --seconds 3 --scene GameJump_AsSoldier " + DataDir()).status, 0);
    ASSERT_EQ(RunVorn("--headless --reset --seconds 3 " + DataDir()).status, 0);
    EXPECT_EQ(RunVorn("--print-prefs " + DataDir()).out, "last_scene\tint\t8\n") << "back to a fresh install";
    EXPECT_NE(Log().find("Reset: deleted 1 stored keys"), std::string::npos);
}

TEST_F(VornProcess, RemoteVariablesComeFromTheUserFileAndTheFlagsAndBadOnesAreLogged) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "remote_config.json") << R"({"I_NOPE": 1, "B_PLAYERS_RUN": "yes"})";
    const Outcome o = RunVorn("--headless --seconds 3 --remote I_LEVEL_LOOP_ID=zero --dev --ios-test " + DataDir());
    EXPECT_EQ(o.status, 0) << "bad remote values are not fatal";
    const std::string log = Log();
    // The message has to name where the bad value came from, the flag here and the file's path
    // below.
    EXPECT_NE(log.find("'I_LEVEL_LOOP_ID' in --remote"), std::string::npos) << log;
    EXPECT_NE(log.find("'I_NOPE' in " + (dir / "data" / "remote_config.json").string()), std::string::npos) << log;
    EXPECT_NE(log.find("'B_PLAYERS_RUN'"), std::string::npos) << log;
    // Without "=" the flag itself is malformed and stops the program, unlike the bad value above,
    // which is only logged.
    EXPECT_EQ(RunVorn("--remote I_LEVEL_LOOP_ID " + DataDir()).status, 2);
}

TEST_F(VornProcess, AHeadlessRunWritesItsAnalyticsAsJsonLinesInTheDataFolder) {
    const fs::path file = dir / "data" / "analytics.jsonl";
    ASSERT_EQ(RunVorn("--headless --ads auto --seconds 3 " + DataDir()).status, 0);
    std::ifstream in(file);
    ASSERT_TRUE(in.good()) << "no " << file;
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        ASSERT_TRUE(json.at("name").is_string()) << line;
        // `at` throws when the key is missing, so an event without a value must still write null.
        ASSERT_TRUE(json.at("value").is_null() || json.at("value").is_number()) << line;
        ASSERT_TRUE(json.at("time").is_string()) << line;
        names.push_back(json.at("name").get<std::string>());
    }
    // The loop above would also pass on an empty file.
    EXPECT_FALSE(names.empty());
    EXPECT_NE(Log().find("adverts auto"), std::string::npos);

    // Removed so that the file's absence after the next run proves that run wrote none.
    fs::remove(file);
    ASSERT_EQ(RunVorn("--headless --ads auto --analytics off --seconds 3 " + DataDir()).status, 0);
    EXPECT_FALSE(fs::exists(file)) << "switched off";
    ASSERT_EQ(RunVorn("--headless --ads off --seconds 3 " + DataDir()).status, 0);
    std::ifstream none(file);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. A missing file gives an empty string, which passes as well.
    const std::string written((std::istreambuf_iterator<char>(none)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.find("Ads:Banner:Loaded"), std::string::npos) << "no adverts, no banner";
}

TEST_F(VornProcess, AMissingContentFolderExitsWithStatusOne) {
    const Outcome o = RunVorn("--headless --frames 1 " + DataDir(), true, "VORN_CONTENT=" + (dir / "none").string());
    EXPECT_EQ(o.status, 1);
    // The program looks for a "data" folder inside VORN_CONTENT and names that full path in its
    // error.
    EXPECT_NE(o.out.find((dir / "none" / "data").string()), std::string::npos) << o.out;
    fs::create_directories(dir / "mine" / "data");
    // An empty "data" folder is enough for a one-frame run.
    EXPECT_EQ(RunVorn("--headless --frames 1 " + DataDir(), false, "VORN_CONTENT=" + (dir / "mine").string()).status, 0);
}

}  // namespace
