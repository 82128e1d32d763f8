// Remote variables: the order of the sources, bad values in each, and reading once per world.
#include "sdk/remote/RemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/core/UserPaths.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sdk::RemoteConfigService;
using sdk::RemoteVariable;

// The defaults differ from false and 0, so a declared default cannot be mistaken for the zero an
// undeclared read gives. The explicit int64_t keeps I_COUNT an integer beside the double F_SPEED.
const std::vector<RemoteVariable> kDeclared = {
    {"B_FLAG", true},
    {"I_COUNT", int64_t{3}},
    {"F_SPEED", 0.75},
};

struct Values {
    bool flag;
    int64_t count;
    double speed;
    // Compares the speed exactly, which holds because the speeds used here (0.75, 1.25, 2.0, 2.5,
    // 3.0) have exact binary forms. A value such as 0.1 is rounded, so it matches only if both
    // sides round alike.
    bool operator==(const Values&) const = default;
};

// GoogleTest picks this up to print both sides of a failed EXPECT_EQ; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "{" << v.flag << ", " << v.count << ", " << v.speed << "}";
}

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        // The root is shared by the whole process, so it is saved before it is replaced and
        // TearDown can put it back for later tests.
        previousRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(dir_.path() / "content");
        eng::UserPaths::Configure(dir_.path() / "user");
        // An ofstream does not create missing folders, so without these two the writes below would
        // fail silently.
        fs::create_directories(dir_.path() / "content");
        fs::create_directories(dir_.path() / "user");
    }
    void TearDown() override {
        eng::Resources::SetRoot(previousRoot_);
        eng::UserPaths::Configure(std::nullopt);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load. Writing again replaces the old text.
    void WriteContent(const std::string& text) { std::ofstream(RemoteConfigService::ContentFile()) << text; }
    void WriteUser(const std::string& text) { std::ofstream(RemoteConfigService::UserFile()) << text; }

    // A fresh world reads the sources again; the overrides are set after it exists, as the app does.
    Values LoadInNewWorld(std::vector<RemoteConfigService::Override> overrides = {}) {
        // Destroys the old world first; the assignment alone would build the new one while the old
        // was still alive.
        world_.reset();
        world_ = std::make_unique<eng::World>();
        RemoteConfigService::SetOverrides(std::move(overrides));
        RemoteConfigService::Load(kDeclared);
        return Read();
    }
    static Values Read() {
        return {RemoteConfigService::GetBool("B_FLAG"), RemoteConfigService::GetInt("I_COUNT"),
                RemoteConfigService::GetDouble("F_SPEED")};
    }

    eng::test::TempDir dir_;
    fs::path previousRoot_;
    std::unique_ptr<eng::World> world_;
};

TEST_F(RemoteConfigServiceTest, EachSourceOverridesTheOnesBeforeIt) {
    struct Case {
        const char* what;
        std::string content, user;
        std::vector<RemoteConfigService::Override> cli;
        Values expected;
    };
    // Sources merge key by key, not file by file. In the third row I_COUNT goes 3, 5, 7 and
    // F_SPEED goes from 0.75 to 2.5, while B_FLAG, named in neither file, stays true.
    const std::vector<Case> cases = {
        {"no source: the defaults", "", "", {}, {true, 3, 0.75}},
        {"the shipped file", R"({"I_COUNT": 5, "B_FLAG": false})", "", {}, {false, 5, 0.75}},
        {"the user's file over the shipped one", R"({"I_COUNT": 5})", R"({"I_COUNT": 7, "F_SPEED": 2.5})", {},
         {true, 7, 2.5}},
        {"the command line over both", R"({"I_COUNT": 5})", R"({"I_COUNT": 7})",
         {{"I_COUNT", "9"}, {"B_FLAG", "false"}, {"F_SPEED", "1.25"}}, {false, 9, 1.25}},
        {"the last of repeated flags", "", "", {{"I_COUNT", "1"}, {"I_COUNT", "2"}}, {true, 2, 0.75}},
        {"a whole number is a number too", R"({"F_SPEED": 2})", "", {}, {true, 3, 2.0}},
        {"comments in the file", "{ // tuned for the test\n \"I_COUNT\": 4 }", "", {}, {true, 4, 0.75}},
    };
    for (const Case& c : cases) {
        // All rows share one fixture and its folders, so a file left by the previous row would
        // leak into this one. Removing a file that does not exist is no error, and an empty text
        // leaves the file absent.
        fs::remove(RemoteConfigService::ContentFile());
        fs::remove(RemoteConfigService::UserFile());
        if (!c.content.empty()) WriteContent(c.content);
        if (!c.user.empty()) WriteUser(c.user);
        EXPECT_EQ(LoadInNewWorld(c.cli), c.expected) << c.what;
    }
}

TEST_F(RemoteConfigServiceTest, ABadValueIsIgnoredWithAWarningNamingTheKeyAndTheSource) {
    struct Case {
        const char* what;
        std::string content, user;
        std::vector<RemoteConfigService::Override> cli;
        Values expected;
        std::vector<std::string> warned;  // each must appear in one warning
    };
    // Both files have the same name, so the folder in front is what tells the sources apart in a
    // warning.
    const std::string contentFile = (fs::path("content") / "remote_config.json").string();
    const std::string userFile = (fs::path("user") / "remote_config.json").string();
    // Expected values are chosen so that a silent conversion would show: B_FLAG 0 read as false
    // would not match true, and 2.5 cut to 2 would not match 3. With null over a shipped 5 the
    // result stays 5, not the default 3. A broken file loses even its readable I_COUNT of 4, yet
    // the user's file is still applied.
    const std::vector<Case> cases = {
        {"text for an integer", R"({"I_COUNT": "five"})", "", {}, {true, 3, 0.75}, {"'I_COUNT'", contentFile}},
        {"a fraction for an integer", R"({"I_COUNT": 2.5})", "", {}, {true, 3, 0.75}, {"'I_COUNT'", contentFile}},
        {"a number for a bool", "", R"({"B_FLAG": 0})", {}, {true, 3, 0.75}, {"'B_FLAG'", userFile}},
        {"a bad user value keeps the shipped one", R"({"I_COUNT": 5})", R"({"I_COUNT": null})", {}, {true, 5, 0.75},
         {"'I_COUNT'", userFile, "keeping 5"}},
        {"an unknown key", R"({"I_NOPE": 1, "I_COUNT": 6})", "", {}, {true, 6, 0.75}, {"'I_NOPE'", contentFile}},
        {"a bad flag value", "", "", {{"B_FLAG", "yes"}, {"F_SPEED", "fast"}}, {true, 3, 0.75},
         {"'B_FLAG' in --remote", "'F_SPEED' in --remote"}},
        {"an unknown flag key", "", "", {{"X_COUNT", "1"}}, {true, 3, 0.75}, {"'X_COUNT' in --remote"}},
        {"a broken file is skipped whole", "{\"I_COUNT\": 4,", R"({"F_SPEED": 3})", {}, {true, 3, 3.0},
         {contentFile, "not valid JSON"}},
        {"a file that is not an object", "[1, 2]", "", {}, {true, 3, 0.75}, {contentFile}},
    };
    for (const Case& c : cases) {
        fs::remove(RemoteConfigService::ContentFile());
        fs::remove(RemoteConfigService::UserFile());
        if (!c.content.empty()) WriteContent(c.content);
        if (!c.user.empty()) WriteUser(c.user);
        // Opened and closed within each row, so a warning from one row cannot satisfy the next.
        eng::Log::BeginCapture();
        EXPECT_EQ(LoadInNewWorld(c.cli), c.expected) << c.what;
        const std::vector<eng::Log::Line> lines = eng::Log::EndCapture();
        for (const std::string& needle : c.warned) {
            bool found = false;
            for (const auto& line : lines) {
                // Only lines at Warning level count, and the needle must lie within a single line;
                // different needles of a row may be found in different lines.
                found = found || (line.level == eng::Log::Level::Warning && line.text.find(needle) != std::string::npos);
            }
            EXPECT_TRUE(found) << c.what << ": no warning mentions " << needle;
        }
    }
}

TEST_F(RemoteConfigServiceTest, SourcesAreReadOncePerWorld) {
    WriteUser(R"({"I_COUNT": 5})");
    EXPECT_EQ(LoadInNewWorld().count, 5);
    WriteUser(R"({"I_COUNT": 8})");
    // The file now says 8, so a count still at 5 proves that this call did not read it again.
    RemoteConfigService::Load(kDeclared);
    EXPECT_EQ(RemoteConfigService::GetInt("I_COUNT"), 5) << "a second load in the same world reads nothing";
    EXPECT_EQ(LoadInNewWorld().count, 8);
}

TEST_F(RemoteConfigServiceTest, AnUndeclaredKeyOrTypeReadsAsZeroWithAnError) {
    // Loads the declarations first, so that I_COUNT below is a known key asked for with the wrong
    // type.
    LoadInNewWorld();
    eng::Log::BeginCapture();
    EXPECT_EQ(RemoteConfigService::GetInt("I_MISSING"), 0);
    // I_COUNT holds 3, which would convert to true; false shows that a type mismatch gives the
    // zero value instead.
    EXPECT_FALSE(RemoteConfigService::GetBool("I_COUNT"));
    EXPECT_TRUE(eng::Log::CapturedContains("I_MISSING", eng::Log::Level::Error));
    EXPECT_TRUE(eng::Log::CapturedContains("I_COUNT", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

}  // namespace
