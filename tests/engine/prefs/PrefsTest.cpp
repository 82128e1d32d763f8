/*
 * Exercises a static preferences front that passes calls to whichever store was last installed
 * with Use. One test runs it with no store, where reads fall back to the caller's default and
 * writes vanish; the other installs an in-memory store and checks traffic in both directions. The
 * fixture captures the log around each test, because the error lines are part of what is checked.
 */
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleLevel(Log::Level::Error);
        Log::BeginCapture();
    }
    void TearDown() override {
        // The forwarding test's store is a local that dies when the test body returns, so the
        // static pointer to it has to be cleared here.
        Prefs::Use(nullptr);
        Log::EndCapture();
    }
};

TEST_F(PrefsTest, WithoutAStoreReadsGiveDefaultsWritesAreDroppedAndOneErrorIsLogged) {
    Prefs::Use(nullptr);
    EXPECT_EQ(Prefs::GetInt("a", 4), 4);
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("f", 1);
    Prefs::SetString("s", "x");
    EXPECT_EQ(Prefs::GetInt("a", 4), 4);
    EXPECT_EQ(Prefs::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("s", "def"), "def");
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::DeleteKey("a");
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::All().empty());
    const std::vector<Log::Line>& lines = Log::Captured();
    auto isError = [](const Log::Line& l) { return l.level == Log::Level::Error; };
    // Ten calls run without a store, yet one error is expected: the report is made once, not per
    // call.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isError), 1);
    EXPECT_TRUE(Log::CapturedContains("no store", Log::Level::Error));
}

TEST_F(PrefsTest, ForwardsToTheInstalledStore) {
    std::unique_ptr<PrefStore> store = PrefStore::OpenInMemory();
    Prefs::Use(store.get());
    EXPECT_EQ(Prefs::Current(), store.get());

    Prefs::SetInt("level", 3);
    Prefs::SetFloat("volume", 0.5f);
    store->SetString("name", "guard");
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "guard");
    EXPECT_EQ(Prefs::GetFloat("level", -1), -1);  // still type-strict
    EXPECT_EQ(Prefs::All().size(), 3u);

    Prefs::DeleteKey("level");
    EXPECT_FALSE(store->HasKey("level"));
    Prefs::DeleteAll();
    EXPECT_TRUE(store->All().empty());
    EXPECT_FALSE(Log::CapturedContains("", Log::Level::Error));
}

}  // namespace
}  // namespace eng
