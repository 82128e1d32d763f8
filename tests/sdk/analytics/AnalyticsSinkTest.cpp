// The analytics sink: one JSON line per record, appended and flushed at once, whatever the name holds; off means
// no file; a file that cannot be written is reported once and the records stay in memory.
#include "engine/core/Log.h"
#include "engine/core/UserPaths.h"
#include "sdk/analytics/AnalyticsSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sdk {
namespace {

namespace fs = std::filesystem;

// Records events through the analytics sink and compares what lands in the file with what the sink
// keeps in memory. The file is opened anew for each reading, while the sink is still alive, so a
// line is found only if it was flushed. The fixture gives each test a temporary folder, and the
// tests vary the state of the file: absent, already filled, switched off or impossible to open.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "2026-01-31T12:00:00.000Z": digits where the pattern has 'd'.
bool IsUtcWithMilliseconds(const std::string& time) {
    const std::string pattern = "dddd-dd-ddTdd:dd:dd.dddZ";
    // The length is compared first, so that time[i] stays in range in the loop. Only the shape is
    // checked: a month of 99 would pass.
    if (time.size() != pattern.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool ok = pattern[i] == 'd' ? (time[i] >= '0' && time[i] <= '9') : time[i] == pattern[i];
        if (!ok) return false;
    }
    return true;
}

class Sink : public testing::Test {
protected:
    // Keeps log lines below error level off the console while the tests run.
    void SetUp() override { eng::Log::SetConsoleLevel(eng::Log::Level::Error); }
    // Must stay above file, whose initialiser reads this folder's path.
    eng::test::TempDir dir;
    fs::path file = dir.path() / AnalyticsSink::kFileName;
};

TEST_F(Sink, EachRecordIsOneJsonLineReadableAtOnceWhateverItsNameHolds) {
    AnalyticsSink sink(file);
    EXPECT_FALSE(fs::exists(file)) << "nothing recorded, nothing written";
    struct Case {
        std::string name;
        std::optional<double> value;
    };
    // The awkward names must not break the format: quotes, backslashes and line breaks have to be
    // escaped, or a record would spread over several lines. A missing value is written as null,
    // which keeps it apart from a real 0.
    const std::vector<Case> cases = {
        {"Level:GameSugar_AsSoldier:Duration", 12.75},
        {"DailyRewards:Claimed", std::nullopt},
        {"quote \" and \\ backslash", 0},
        {"two\nlines\r\tand a tab", -3},
        {"caf\xc3\xa9 and a bad byte \xff", 1e9},
        {"", 0.1},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        sink.Record(cases[i].name, cases[i].value);
        EXPECT_EQ(Lines(file).size(), i + 1) << "flushed with each record";
    }
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // Throws on malformed JSON and so fails the test, with the offending line shown by the
        // trace.
        const auto json = nlohmann::json::parse(lines[i]);
        ASSERT_TRUE(json.is_object());
        EXPECT_EQ(json.size(), 3u);
        // Case 4 holds a byte that is not valid UTF-8 and cannot come back unchanged. Its readable
        // beginning is compared after the loop.
        if (i != 4) {
            EXPECT_EQ(json.at("name").get<std::string>(), cases[i].name);
        }
        if (cases[i].value) {
            EXPECT_DOUBLE_EQ(json.at("value").get<double>(), *cases[i].value);
        } else {
            EXPECT_TRUE(json.at("value").is_null());
        }
        EXPECT_TRUE(IsUtcWithMilliseconds(json.at("time").get<std::string>()));
        EXPECT_EQ(json.at("time").get<std::string>(), sink.records()[i].time);
    }
    EXPECT_EQ(nlohmann::json::parse(lines[4]).at("name").get<std::string>().rfind("caf\xc3\xa9", 0), 0u)
        << "a bad byte is replaced, the rest kept";
    EXPECT_EQ(sink.records().size(), cases.size());
    EXPECT_EQ(sink.Count("DailyRewards:Claimed"), 1);
}

TEST_F(Sink, ALaterRunAppendsToTheSameFile) {
    // The temporary sink is gone at the end of this statement, so the second one opens a file that
    // already holds a line.
    AnalyticsSink(file).Record("first run");
    AnalyticsSink second(file);
    second.Record("second run", 2);
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("name"), "first run");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("name"), "second run");
    EXPECT_EQ(second.records().size(), 1u) << "memory holds this run only";
}

TEST_F(Sink, SwitchedOffItWritesNoFileButKeepsTheRecords) {
    AnalyticsSink sink(file, false);
    sink.Record("Ads:Banner:Loaded");
    sink.Record("Coins:Wallet:Level_1", 300);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(sink.writing());
    ASSERT_EQ(sink.records().size(), 2u);
    EXPECT_EQ(sink.records()[1].value, 300.0);
}

TEST_F(Sink, AnUnwritableFileIsReportedOnceAndRecordingGoesOnInMemory) {
    fs::create_directories(file);  // a folder where the file should be
    eng::Log::BeginCapture();
    AnalyticsSink sink(file);
    for (int i = 0; i < 5; ++i) sink.Record("event", i);
    const auto captured = eng::Log::EndCapture();
    // Counts error lines that name the file. Five records must give one such line, not one per
    // failed write.
    const auto errors = std::count_if(captured.begin(), captured.end(), [&](const eng::Log::Line& l) {
        return l.level == eng::Log::Level::Error && l.text.find(file.string()) != std::string::npos;
    });
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(sink.writing());
    EXPECT_EQ(sink.records().size(), 5u);
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(Sink, TheDefaultFileIsInTheStateFolder) {
    eng::UserPaths::Configure(dir.path());
    EXPECT_EQ(AnalyticsSink::DefaultFile(), eng::UserPaths::StateDir() / "analytics.jsonl");
    // The configured folder is global state, so it is cleared before the temporary folder goes
    // away.
    eng::UserPaths::Configure(std::nullopt);
}

}  // namespace
}  // namespace sdk
