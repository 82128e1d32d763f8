/*
 * Checks how JSON assets in a folder become typed structs, and what is reported when their data is
 * bad. The fixture points the shared Resources root at a fresh temporary folder; a test writes
 * files there, loads them with LoadAll, Load or LoadJson, then checks both the result and the
 * captured log. The sample types pull their fields through AssetReader, which throws an AssetError
 * holding the field path and the reason. The table of reader errors catches that exception
 * directly, while through Resources the same failure becomes a log line and a skipped file.
 */
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>

namespace eng {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using json = nlohmann::json;

// The JSON holds the number, not the name: 2 reads as Epic, and the string "epic" is rejected.
enum class Rarity { Common, Rare, Epic };

// Both fields are required. An error here is reported with the place in the outer list, such as
// "keys[1].time".
struct Key {
    float time = 0;
    glm::vec3 position{0};
    void Read(const AssetReader& r) {
        r.Get("time", time);
        r.Get("position", position);
    }
};

// The initial values differ from the defaults given to Optional, so a test can tell a default that
// was written from a field left alone: locked starts true but reads as false when absent.
struct Track {
    // Read never sets this; the loader fills it with the file name without its extension.
    std::string name;
    int price = 0;
    std::string icon;
    int collectCount = 0;
    bool locked = true;
    Rarity rarity = Rarity::Rare;
    glm::vec4 color{0};
    glm::vec2 size{0};
    std::vector<std::string> tags{"untouched"};
    std::vector<Key> keys;
    std::vector<std::vector<int>> grid;

    void Read(const AssetReader& r) {
        r.Get("price", price);
        // A rule of the asset's own on top of the type check: -5 is a valid integer, yet is
        // reported in the same "field 'price'" form as a wrong type.
        if (price < 0) r.Fail("price", "must not be negative");
        r.Get("icon", icon);
        r.Optional("collectCount", collectCount, 10);
        r.Optional("locked", locked, false);
        r.Optional("rarity", rarity, Rarity::Common);
        r.Optional("color", color, glm::vec4(1));
        r.Optional("size", size, glm::vec2(2, 3));
        r.Optional("tags", tags);
        // The list itself is required, but it may be empty.
        r.List("keys", keys);
        r.Optional("grid", grid);
    }
};

// A complete, valid asset. Tests edit a copy of it, so an edited case has one thing wrong and the
// error can only come from that.
const json kTrack = json::parse(R"({
    "price": 25, "icon": "icon_star", "collectCount": 3, "locked": true, "rarity": 2,
    "color": [0.5, 0.25, 1, 0.75], "size": [4, 5], "tags": ["new", "gold"],
    "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1.5, "position": [1, 2, 3]},
             {"time": 3, "position": [4, 5, 6]}],
    "grid": [[1, 2], [], [3]]
})");

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and the string holds
        // the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "vorn-res-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        // Must be read before SetRoot replaces it, as the root is shared by the whole process and
        // TearDown has to put it back.
        previousRoot_ = Resources::Root();
        Resources::SetRoot(root_);
        Log::SetConsoleLevel(Log::Level::Error);
        Log::BeginCapture();
    }
    void TearDown() override {
        Log::EndCapture();
        Resources::SetRoot(previousRoot_);
        // With an error code remove_all does not throw, so a failed clean-up cannot fail the test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Creates the parent folders as needed. The temporary stream closes at the end of its
    // statement, so the text is on disk before a loader opens the file.
    fs::path Write(const std::string& relative, const std::string& text) {
        fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Writes the sample asset after an optional edit; without one the std::function is empty and
    // the sample goes out as it is.
    fs::path WriteTrack(const std::string& relative, const std::function<void(json&)>& change = {}) {
        json j = kTrack;
        if (change) change(j);
        return Write(relative, j.dump());
    }
    static std::vector<std::string> Names(const std::vector<Track>& tracks) {
        std::vector<std::string> names;
        for (const Track& t : tracks) names.push_back(t.name);
        return names;
    }

    fs::path root_;
    fs::path previousRoot_;
};

// Names compare by character code: "Beta" comes first because capitals precede small letters, and
// "item10" precedes "item2" because '1' is less than '2'. The price is the index in the written
// list, so "alpha" must hold 2, which ties each name to its own file's content.
TEST_F(ResourcesTest, LoadAllIsSortedByAssetNameWhateverTheDirectoryOrder) {
    const std::vector<std::string> written = {"zeta", "item2", "alpha", "Beta", "item10", "mid"};
    for (size_t i = 0; i < written.size(); ++i)
        WriteTrack("Tracks/" + written[i] + ".json", [&](json& j) { j["price"] = static_cast<int>(i); });
    // Neither of these two ends in .json. The backup would fail on its missing price if it were
    // read.
    Write("Tracks/notes.txt", "not an asset");
    Write("Tracks/alpha.json.bak", "{}");
    WriteTrack("Tracks/nested/inner.json");  // sub-folders are other folders' assets

    std::vector<Track> tracks = Resources::LoadAll<Track>("Tracks");
    EXPECT_THAT(Names(tracks), ElementsAre("Beta", "alpha", "item10", "item2", "mid", "zeta"));
    for (const Track& t : tracks) {
        auto at = std::find(written.begin(), written.end(), t.name);
        EXPECT_EQ(t.price, at - written.begin()) << t.name << " holds another file's data";
    }
    EXPECT_FALSE(Log::CapturedContains("", Log::Level::Warning));
}

// The good files sort before and after the bad ones, so a loader that stopped at the first failure
// would lose z_good.
TEST_F(ResourcesTest, BadFilesAreSkippedWithTheirPathAndFieldWhileTheRestLoad) {
    struct Case {
        const char* name;
        std::string text;
        std::string logged;  // after "<path>: "
    };
    auto track = [](const std::function<void(json&)>& change) {
        json j = kTrack;
        change(j);
        return j.dump();
    };
    // The cases fail at different stages: b while parsing, g because the top level is a list, c, d
    // and e on a field, and f in the check made by Track::Read itself.
    const std::vector<Case> cases = {
        {"b_unterminated", R"({"price": 2, "icon": "x", )", "malformed JSON"},
        {"c_wrong_type", track([](json& j) { j["price"] = "cheap"; }), "field 'price': expected an integer"},
        {"d_nested_wrong_type", track([](json& j) { j["keys"][2]["time"] = "soon"; }),
         "field 'keys[2].time': expected a number, got the string \"soon\""},
        {"e_missing", track([](json& j) { j.erase("icon"); }), "field 'icon': missing"},
        {"f_rejected_by_reader", track([](json& j) { j["price"] = -5; }), "field 'price': must not be negative"},
        {"g_not_an_object", "[1, 2, 3]", "expected a JSON object"},
    };
    WriteTrack("Shop/a_good.json");
    WriteTrack("Shop/z_good.json");
    for (const Case& c : cases) Write(std::string("Shop/") + c.name + ".json", c.text);

    std::vector<Track> tracks = Resources::LoadAll<Track>("Shop");
    EXPECT_THAT(Names(tracks), ElementsAre("a_good", "z_good"));
    for (const Case& c : cases) {
        // The log must hold the full path, not just the asset name, directly followed by the
        // reason.
        std::string path = (root_ / "Shop" / (std::string(c.name) + ".json")).string();
        EXPECT_TRUE(Log::CapturedContains(path + ": " + c.logged, Log::Level::Error)) << c.name;
    }
}

TEST_F(ResourcesTest, NestedListsVectorsAndOptionalDefaultsAreRead) {
    WriteTrack("Tracks/full.json");
    // Only the three required fields have values here, so the rest shows what Optional does.
    Write("Tracks/minimal.json", R"({"price": 1, "icon": "i", "keys": [], "collectCount": null})");

    std::vector<Track> tracks = Resources::LoadAll<Track>("Tracks");
    // The indexing below needs both tracks; "full" sorts before "minimal".
    ASSERT_EQ(tracks.size(), 2u);
    const Track& full = tracks[0];
    EXPECT_EQ(full.name, "full");
    EXPECT_EQ(full.price, 25);
    EXPECT_EQ(full.icon, "icon_star");
    EXPECT_EQ(full.collectCount, 3);
    EXPECT_TRUE(full.locked);
    EXPECT_EQ(full.rarity, Rarity::Epic);
    // Exact comparison works because 0.5, 0.25 and 0.75 have exact binary forms.
    EXPECT_EQ(full.color, glm::vec4(0.5f, 0.25f, 1, 0.75f));
    EXPECT_EQ(full.size, glm::vec2(4, 5));
    EXPECT_THAT(full.tags, ElementsAre("new", "gold"));
    ASSERT_EQ(full.keys.size(), 3u);
    EXPECT_EQ(full.keys[1].time, 1.5f);
    EXPECT_EQ(full.keys[2].position, glm::vec3(4, 5, 6));
    EXPECT_EQ(full.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));

    const Track& minimal = tracks[1];
    EXPECT_EQ(minimal.name, "minimal");
    EXPECT_EQ(minimal.collectCount, 10);  // null counts as absent
    EXPECT_FALSE(minimal.locked);
    EXPECT_EQ(minimal.rarity, Rarity::Common);
    EXPECT_EQ(minimal.color, glm::vec4(1));
    EXPECT_EQ(minimal.size, glm::vec2(2, 3));
    EXPECT_THAT(minimal.tags, ElementsAre("untouched"));  // the two-argument Optional keeps the value
    EXPECT_TRUE(minimal.keys.empty());
    EXPECT_TRUE(minimal.grid.empty());
}

// Calls Read on JSON in memory, so no folder or log is involved.
TEST(AssetReaderTest, ErrorsNameTheFieldPathAndTheReason) {
    struct Case {
        std::function<void(json&)> change;
        std::string field;
        std::string reason;
    };
    // Null in a required field counts as missing. 3'000'000'000 is a whole number but exceeds the
    // 32-bit maximum of 2'147'483'647, so it must be refused rather than wrapped. A 1 is not taken
    // for true, and a two-number list does not fill a three-part vector.
    const std::vector<Case> cases = {
        {[](json& j) { j.erase("keys"); }, "keys", "missing"},
        {[](json& j) { j["price"] = nullptr; }, "price", "missing"},
        {[](json& j) { j["price"] = 2.5; }, "price", "expected an integer, got 2.5"},
        {[](json& j) { j["price"] = 3'000'000'000LL; }, "price", "out of range"},
        {[](json& j) { j["icon"] = 7; }, "icon", "expected a string, got 7"},
        {[](json& j) { j["locked"] = 1; }, "locked", "expected true or false"},
        {[](json& j) { j["rarity"] = "epic"; }, "rarity", "expected an integer"},
        {[](json& j) { j["keys"] = json::object(); }, "keys", "expected a list, got an object"},
        {[](json& j) { j["keys"][0] = 4; }, "keys[0]", "expected an object, got 4"},
        {[](json& j) { j["keys"][1].erase("time"); }, "keys[1].time", "missing"},
        {[](json& j) { j["keys"][1]["position"] = {1, 2}; }, "keys[1].position", "expected a list of 3 numbers"},
        {[](json& j) { j["keys"][2]["position"][1] = "up"; }, "keys[2].position[1]", "expected a number"},
        {[](json& j) { j["color"] = "red"; }, "color", "expected a list of 4 numbers, got the string \"red\""},
        {[](json& j) { j["tags"][1] = false; }, "tags[1]", "expected a string, got false"},
        {[](json& j) { j["grid"][2][0] = 0.5; }, "grid[2][0]", "expected an integer"},
    };
    for (const Case& c : cases) {
        json j = kTrack;
        c.change(j);
        SCOPED_TRACE(j.dump());
        Track track;
        try {
            track.Read(AssetReader(j));
            // Reached only if Read did not throw. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for " << c.field;
        } catch (const AssetError& e) {
            // The field path must match exactly, while the reason only has to contain the expected
            // words.
            EXPECT_EQ(e.field(), c.field);
            EXPECT_THAT(e.reason(), HasSubstr(c.reason));
        }
    }
}

TEST_F(ResourcesTest, MissingFolderOrAssetGivesNothingWithoutCrashing) {
    EXPECT_TRUE(Resources::LoadAll<Track>("NoSuchFolder").empty());
    EXPECT_TRUE(Resources::LoadJson("NoSuchFolder").empty());
    EXPECT_FALSE(Resources::Load<Track>("NoSuchFolder/none").has_value());
    EXPECT_TRUE(Log::CapturedContains((root_ / "NoSuchFolder" / "none.json").string(), Log::Level::Error));
    // The path exists but is a plain file, so a check for existence alone would not be enough
    // before listing it.
    Write("NotAFolder", "a file");
    EXPECT_TRUE(Resources::LoadAll<Track>("NotAFolder").empty());
}

// Load takes folder and asset name as one path without the extension; the name in the result is
// only the last part.
TEST_F(ResourcesTest, LoadFindsOneAssetByFolderAndName) {
    WriteTrack("SkinData/android/Skin_01.json", [](json& j) { j["price"] = 99; });
    // The icon is missing too, but price is read first, so price is the field the log names.
    Write("SkinData/android/Skin_02.json", R"({"price": "free"})");

    std::optional<Track> skin = Resources::Load<Track>("SkinData/android/Skin_01");
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->name, "Skin_01");
    EXPECT_EQ(skin->price, 99);
    EXPECT_FALSE(Resources::Load<Track>("SkinData/android/Skin_02").has_value());
    EXPECT_TRUE(Log::CapturedContains("Skin_02.json: field 'price'", Log::Level::Error));
}

TEST_F(ResourcesTest, LoadJsonGivesParsedFilesSortedAndSkipsMalformedOnes) {
    Write("Raw/b.json", R"({"v": 2})");
    // nlohmann::json rejects comments unless told to ignore them, so this file loads only if the
    // loader asks for that.
    Write("Raw/a.json", "// authored data may carry comments\n{\"v\": 1}");
    Write("Raw/c.json", "{ nope");

    // LoadJson stops at parsed JSON, so objects with none of Track's fields are fine and only
    // broken syntax drops a file.
    std::vector<Resources::JsonAsset> assets = Resources::LoadJson("Raw");
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].name, "a");
    EXPECT_EQ(assets[0].json["v"], 1);
    EXPECT_EQ(assets[1].name, "b");
    EXPECT_EQ(assets[1].path, root_ / "Raw" / "b.json");
    EXPECT_TRUE(Log::CapturedContains((root_ / "Raw" / "c.json").string() + ": malformed JSON", Log::Level::Error));
}

}  // namespace
}  // namespace eng
