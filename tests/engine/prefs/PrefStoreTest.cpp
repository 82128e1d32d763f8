/*
 * Exercises the preference store through its public calls and compares the result with what lies
 * on disk. Most tests write through one store, close it, open the same file again and read back,
 * so a value that lived only in memory would be noticed. The fixture gives each test its own
 * temporary folder and captures the log, because failed writes and damaged files are reported
 * there. A second, direct SQLite connection inspects the table or sabotages it, and the raw byte
 * helpers do the same for the file as a whole.
 */
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>

namespace eng {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Type = PrefStore::Type;

// Binary mode keeps the bytes exact, which the comparison of a moved file relies on. A file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream is destroyed at the end of the statement, so
// the bytes are flushed and the file closed before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, plain SQLite connection: to look at the file behind the store's back, or to break it.
class RawDb {
public:
    // sqlite3_open creates a database when there is none, which the foreign table case uses to
    // build its file from nothing.
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs one or more statements separated by semicolons. SQLite allocates the error text, so it
    // has to go back through sqlite3_free, which accepts null when there was no error.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    // Returns the first column of each row as text, in whatever order the query yields. The length
    // comes from SQLite rather than from a terminator, so a value with a NUL inside stays whole.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // A failed prepare leaves the statement null; the check then skips the loop, and
        // finalizing null does nothing.
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            rows.emplace_back(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        }
        sqlite3_finalize(s);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefStoreTest : public ::testing::Test {
protected:
    // Capture begins before the test body, so messages logged by the first open can be checked as
    // well.
    void SetUp() override {
        Log::SetConsoleLevel(Log::Level::Error);
        Log::BeginCapture();
    }
    void TearDown() override { Log::EndCapture(); }

    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value;
    // callers assert on the pointer themselves before using it.
    std::unique_ptr<PrefStore> Open() {
        std::string error;
        std::unique_ptr<PrefStore> store = PrefStore::Open(file_, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // Closes the old store before opening the new one, so what is read afterwards has to come from
    // the file and not from the old object. The reset must stay ahead of Open, since a plain
    // assignment would have both open at once.
    void Reopen(std::unique_ptr<PrefStore>& store) {
        store.reset();
        store = Open();
        ASSERT_TRUE(store);
    }

    // Must be declared before the file path, whose initializer calls path() on it.
    test::TempDir dir_;
    fs::path file_ = dir_.path() / "prefs.db";
};

// Reads `key` as `type` with a default no test value uses; "default" when the default came back.
std::string ReadAs(const PrefStore& store, std::string_view key, Type type) {
    constexpr int kIntDefault = -424242;
    // A multiple of one half is exact in binary, so comparing with == reliably recognises the
    // default.
    constexpr float kFloatDefault = -4242.5f;
    switch (type) {
        case Type::Int: {
            int v = store.GetInt(key, kIntDefault);
            return v == kIntDefault ? "default" : std::to_string(v);
        }
        case Type::Float: {
            float v = store.GetFloat(key, kFloatDefault);
            return v == kFloatDefault ? "default" : fmt::format("{}", v);
        }
        case Type::String: return store.GetString(key, "default");
    }
    return "?";
}

TEST_F(PrefStoreTest, ReadsAreTypeStrictInMemoryOnFileAndAfterReopen) {
    struct Case {
        const char* key;
        Type as;
        const char* expected;
    };
    // The pairs show that no conversion takes place: the string "12" is not readable as an int,
    // and the float 2 is not either. For the key written twice, the second write replaces both
    // type and value.
    const std::vector<Case> cases = {
        {"int", Type::Int, "7"},          {"int", Type::Float, "default"},      {"int", Type::String, "default"},
        {"zero", Type::Int, "0"},         {"zero", Type::Float, "default"},     {"float", Type::Float, "2.5"},
        {"float", Type::Int, "default"},  {"float", Type::String, "default"},   {"whole", Type::Float, "2"},
        {"whole", Type::Int, "default"},  {"string", Type::String, "text"},     {"string", Type::Int, "default"},
        {"string", Type::Float, "default"}, {"numeric", Type::Int, "default"}, {"numeric", Type::Float, "default"},
        {"numeric", Type::String, "12"},  {"retyped", Type::String, "now text"}, {"retyped", Type::Int, "default"},
        {"missing", Type::Int, "default"}, {"missing", Type::Float, "default"}, {"missing", Type::String, "default"},
    };
    auto fill = [](PrefStore& s) {
        s.SetInt("int", 7);
        s.SetInt("zero", 0);
        s.SetFloat("float", 2.5f);
        s.SetFloat("whole", 2.0f);  // a whole float must stay a float, not become an int row
        s.SetString("string", "text");
        s.SetString("numeric", "12");
        s.SetInt("retyped", 3);
        s.SetString("retyped", "now text");
    };
    std::unique_ptr<PrefStore> memory = PrefStore::OpenInMemory();
    std::unique_ptr<PrefStore> file = Open();
    ASSERT_TRUE(memory && file);
    fill(*memory);
    fill(*file);
    // Only the file store goes through a close and reopen; the in-memory one is read directly, and
    // both must answer alike.
    std::unique_ptr<PrefStore> reopened = std::move(file);
    Reopen(reopened);

    for (const auto& [name, store] : {std::pair{"memory", memory.get()}, {"reopened file", reopened.get()}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("{}: {} as {}", name, c.key, static_cast<int>(c.as)));
            EXPECT_EQ(ReadAs(*store, c.key, c.as), c.expected);
        }
    }
    // Asking for the wrong type or a missing key is an ordinary miss, not something to warn about.
    EXPECT_FALSE(Log::CapturedContains("", Log::Level::Warning));
}

TEST_F(PrefStoreTest, ValuesSurviveReopenExactly) {
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
    using Limits = std::numeric_limits<float>;
    // These are values that a detour through decimal text or a wider type easily damages: an
    // inexact fraction, a negative zero, both ends of the range and an infinity.
    const std::vector<float> floats = {0.1f, -0.0f, 1e-30f, Limits::max(), Limits::denorm_min(), -Limits::infinity()};
    // The explicit length 10 counts the NUL in the middle; without it the literal would end after
    // three characters.
    const std::vector<std::string> strings = {"", "two\nlines\tand a tab", std::string("nul\0inside", 10),
                                              std::string(100'000, 'x'), "\xF0\x9F\x8E\xAF target"};
    std::unique_ptr<PrefStore> store = Open();
    ASSERT_TRUE(store);
    for (size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) store->SetString("s" + std::to_string(i), strings[i]);
    Reopen(store);

    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]) << i;
    for (size_t i = 0; i < floats.size(); ++i) {
        // Compares bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(i), 42)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), strings[i]);
    // The letter prefixes keep the three groups apart, so 5 ints, 6 floats and 5 strings must give
    // 16 entries; fewer would mean that keys overwrote each other.
    EXPECT_EQ(store->All().size(), ints.size() + floats.size() + strings.size());
}

TEST_F(PrefStoreTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    std::unique_ptr<PrefStore> store = Open();
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    store->SetFloat("b", 2);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting a key that does not exist must neither fail nor create it.
    store->DeleteKey("never there");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("never there"));
    Reopen(store);
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("c"));
    EXPECT_FALSE(store->HasKey("b"));
    // A deleted key falls back to the caller's default, even after a reopen.
    EXPECT_EQ(store->GetFloat("b", 9), 9);

    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    Reopen(store);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("a", 5);  // the store is still usable after clearing
    Reopen(store);
    EXPECT_EQ(store->GetInt("a"), 5);
}

TEST_F(PrefStoreTest, AllListsEntriesSortedByKeyWithTypeAndText) {
    std::unique_ptr<PrefStore> store = PrefStore::OpenInMemory();
    store->SetString("b", "hello");
    store->SetInt("a", -3);
    store->SetFloat("c", 0.1f);
    store->SetInt("B", 1);
    std::vector<PrefStore::Entry> all = store->All();
    ASSERT_EQ(all.size(), 4u);
    // Sorting is by byte value, so "B" (0x42) comes before "a" (0x61). The float is listed in its
    // short form, 0.1, not as the longer decimal expansion of its binary value.
    const std::vector<std::tuple<std::string, Type, std::string>> expected = {
        {"B", Type::Int, "1"}, {"a", Type::Int, "-3"}, {"b", Type::String, "hello"}, {"c", Type::Float, "0.1"}};
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(std::tie(all[i].key, all[i].type, all[i].value), expected[i]) << i;
}

TEST_F(PrefStoreTest, UnusualKeysAndValuesAreStoredVerbatim) {
    // Quotes, statement fragments, pattern wildcards, parameter spellings, non-ASCII text, blanks
    // and an empty key must be treated as plain data.
    const std::vector<std::string> keys = {
        "it's", "\"double\"", "x'); DROP TABLE prefs; --", "a' OR '1'='1", "ключ", "鍵🔑", "", " spaced ",
        "%_*?[]", "back\\slash", "semi;colon", std::string(2000, 'k'), "?1", ":name",
    };
    std::unique_ptr<PrefStore> store = Open();
    ASSERT_TRUE(store);
    // The value carries a DELETE too; if it were ever run as SQL, the count of entries below would
    // fall short.
    for (const std::string& key : keys) store->SetString(key, key + "'); DELETE FROM prefs; --");
    Reopen(store);

    for (const std::string& key : keys) EXPECT_EQ(store->GetString(key, "missing"), key + "'); DELETE FROM prefs; --");
    std::vector<PrefStore::Entry> all = store->All();
    EXPECT_EQ(all.size(), keys.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.key < b.key; }));
    // Closes the store first, then reads the key column directly to show that the keys are
    // unescaped on disk and not merely restored on reading.
    store.reset();
    RawDb raw(file_);
    std::vector<std::string> stored = raw.Column("SELECT key FROM prefs");
    // The query has no ORDER BY, so the rows are compared as sets.
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), std::set<std::string>(keys.begin(), keys.end()));
}

// Whatever makes the file unusable, Open must still succeed with an empty store, keep the old file
// byte for byte under another name, and log both paths as an error.
TEST_F(PrefStoreTest, UnusableFileIsMovedAsideAndAFreshStoreCreated) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& f) {
             // A repeatable pattern starting 0, 37, 74, which is not the header of a SQLite file,
             // so the content is no database at all.
             std::string bytes;
             for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37) % 251);
             WriteBytes(f, bytes);
         }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 // The inner scope closes the store before the file is read, so SQLite has folded
                 // its journal into the main file. 300 values of 200 bytes make about 60000 bytes,
                 // well beyond the 20480 required below.
                 std::unique_ptr<PrefStore> s = PrefStore::Open(f, nullptr);
                 for (int i = 0; i < 300; ++i) s->SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 5 * 4096u);
             // Overwrites bytes 12288 to 16383 and leaves the header intact, so the file still
             // looks like a database and only a look at its content reveals the damage.
             std::fill(bytes.begin() + 3 * 4096, bytes.begin() + 4 * 4096, '\xAB');
             WriteBytes(f, bytes);
         }},
        {"foreign table layout",
         [](const fs::path& f) {
             RawDb raw(f);
             // This is a sound database whose table has the right name but other columns, so an
             // integrity check alone would not reject it.
             raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('x', 'y')");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the count of aside files from being influenced by the case
        // before.
        test::TempDir dir;
        fs::path file = dir.path() / "prefs.db";
        c.spoil(file);
        // Taken after the damage and before Open, so it is the exact state that the aside file has
        // to preserve.
        const std::string original = ReadBytes(file);
        Log::BeginCapture();

        std::string error;
        std::unique_ptr<PrefStore> store = PrefStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) aside.push_back(entry.path());
        // The rest of the name after the prefix is left open; what matters is that exactly one
        // such file appears.
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the aside file is not the file as it was";
        EXPECT_TRUE(Log::CapturedContains(file.string(), Log::Level::Error));
        EXPECT_TRUE(Log::CapturedContains(aside[0].string(), Log::Level::Error));

        EXPECT_TRUE(store->All().empty());
        store->SetInt("fresh", 1);
        store.reset();
        // Opening again shows that the replacement is a lasting, valid store. Were it moved aside
        // as well, the value would be gone.
        store = PrefStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("fresh"), 1);
        // Counted while the store is open, when SQLite may keep its -wal and -shm files beside it:
        // three files for the store plus one aside.
        std::size_t files = static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), {}));
        EXPECT_LE(files, 4u) << "only the store, its journal files and one aside file";
    }
}

TEST_F(PrefStoreTest, FolderThatCannotBeCreatedGivesNullAndNamesThePath) {
    // A regular file stands where a parent folder is needed, so creating the folder below it fails
    // whatever the user's permissions.
    WriteBytes(dir_.path() / "afile", "a regular file, not a folder");
    const fs::path file = dir_.path() / "afile" / "sub" / "prefs.db";
    std::string error;
    EXPECT_EQ(PrefStore::Open(file, &error), nullptr);
    EXPECT_THAT(error, HasSubstr((dir_.path() / "afile" / "sub").string()));
    // The error argument is optional, and passing null must not change the outcome.
    EXPECT_EQ(PrefStore::Open(file, nullptr), nullptr);
}

TEST_F(PrefStoreTest, ReadOnlyFolderGivesNullAndNamesThePath) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const fs::path folder = dir_.path() / "locked";
    fs::create_directory(folder);
    // Without the write permission the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_EQ(PrefStore::Open(folder / "prefs.db", &error), nullptr);
    EXPECT_THAT(error, HasSubstr(folder.string()));
    // The checks above do not end the test when they fail, so the permissions are given back
    // either way.
    fs::permissions(folder, fs::perms::owner_all);
}

// Triggers added behind the store's back make every write fail the way a full disk would.
TEST_F(PrefStoreTest, FailedWriteIsLoggedAndChangesNothing) {
    std::unique_ptr<PrefStore> store = Open();
    ASSERT_TRUE(store);
    store->SetInt("kept", 1);
    store->SetString("text", "before");
    RawDb raw(file_);
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
        // RAISE(ABORT) undoes the statement and returns the text as the error message. Triggers
        // are part of the database file, so they also act on the store's own connection.
        raw.Exec(fmt::format(
            "CREATE TRIGGER fail_{0} BEFORE {0} ON prefs BEGIN SELECT RAISE(ABORT, 'disk is full'); END", event));
    }
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> write;
    };
    // Covers each kind of write the store offers: replacing a value, changing its type, adding,
    // deleting one key and clearing.
    const std::vector<Case> cases = {
        {"overwrite int", [](PrefStore& s) { s.SetInt("kept", 2); }},
        {"retype", [](PrefStore& s) { s.SetFloat("kept", 1.5f); }},
        {"overwrite string", [](PrefStore& s) { s.SetString("text", "after"); }},
        {"new key", [](PrefStore& s) { s.SetInt("new", 5); }},
        {"delete", [](PrefStore& s) { s.DeleteKey("kept"); }},
        {"delete all", [](PrefStore& s) { s.DeleteAll(); }},
    };
    // Called after each failed write, where it shows that the open store does not pretend the
    // write took place, and again after the reopen, where it checks the file itself.
    auto unchanged = [](const PrefStore& s) {
        EXPECT_EQ(s.GetInt("kept", -1), 1);
        EXPECT_EQ(s.GetString("text"), "before");
        EXPECT_FALSE(s.HasKey("new"));
        EXPECT_EQ(s.All().size(), 2u);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::BeginCapture();
        c.write(*store);
        EXPECT_TRUE(Log::CapturedContains("disk is full", Log::Level::Error));
        unchanged(*store);
    }
    // The triggers would outlive the reopen because they are stored in the file, so they have to
    // be dropped before writing is tried again.
    raw.Exec("DROP TRIGGER fail_INSERT; DROP TRIGGER fail_UPDATE; DROP TRIGGER fail_DELETE");
    Reopen(store);
    unchanged(*store);
    store->SetInt("kept", 3);  // writes work again once the fault is gone
    Reopen(store);
    EXPECT_EQ(store->GetInt("kept"), 3);
}

TEST_F(PrefStoreTest, StoreFileUsesWriteAheadJournal) {
    std::unique_ptr<PrefStore> store = Open();
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    EXPECT_EQ(store->path(), file_);
    // Opened while the store still holds the file. Write-ahead mode is recorded in the database
    // itself, which is why another connection reports it too.
    RawDb raw(file_);
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // Pins the layout on disk: the type is stored as a word next to the value, so 1 saved as an
    // int reads "int=1".
    EXPECT_EQ(raw.Column("SELECT type || '=' || value FROM prefs WHERE key = 'a'"), std::vector<std::string>{"int=1"});
}

}  // namespace
}  // namespace eng
