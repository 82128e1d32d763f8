/*
 * Keeps typed preferences in an SQLite file with a full copy in memory. Opening runs a chain of
 * checks and loads the rows into the mirror; a file found unusable is renamed and replaced by a
 * fresh store, while other failures leave it alone. Reads are answered from the mirror and do not
 * touch the database. Writes and deletions go to the database first and change the mirror only on
 * success, so the two stay in step.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <climits>
#include <ctime>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

// Owns the connection and the three statements kept ready for writing. TryOpen fills it step by
// step, so any member may still be null when it is destroyed; the SQLite calls below accept null.
struct PrefStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() {
        // Statements belong to the connection and are finalized before it is closed.
        for (sqlite3_stmt* s : {upsert, erase, eraseAll}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }
};

namespace {

using Rows = std::map<std::string, PrefStore::Value, std::less<>>;

// Names of the types as stored in the `type` column, indexed by PrefStore::Type.
constexpr std::array<std::string_view, 3> kTypeNames{"int", "float", "string"};

// The value column has no declared type, so SQLite keeps each value's own storage class.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";
// Setting a key again replaces both type and value. ON CONFLICT needs a unique key column, so a
// table lacking one makes this statement fail to prepare.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// Another process holding the file (a second copy of the game) gets this long before a write gives up.
constexpr int kBusyTimeoutMs = 2000;

// One attempt at opening a file as a store.
struct Opened {
    std::unique_ptr<PrefStore::Database> db;
    Rows rows;
    bool corrupt = false;  // the file exists but is not a usable store: move it aside and start again
    std::string error;
};

// The low byte holds the primary result code. The extended code 267, for example, masks to 11,
// which is SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Records why a step failed and returns false so that callers can return it directly. The text
// comes from the connection, so it must be called while that is still open; without a connection
// the code's general text is used.
bool Fail(Opened& o, std::string what, int rc, bool corrupt) {
    o.corrupt = corrupt || IsCorruption(rc);
    o.error = std::move(what) + ": " + (o.db->db ? sqlite3_errmsg(o.db->db) : sqlite3_errstr(rc));
    return false;
}

// The view points into the statement's own memory and ends with the next step or finalize, so
// callers copy what they keep. NULL comes back as an empty view.
std::string_view ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string_view();
}

// Runs a statement that gives at most one row and keeps the text of its first column.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        // Copied into the string before the statement is finalized. With no row, out keeps what it
        // held.
        if (rc == SQLITE_ROW && out) *out = ColumnText(s, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

bool CheckWritable(Opened& o) {
    // Set first, so that the checks that follow also wait for another process.
    sqlite3_busy_timeout(o.db->db, kBusyTimeoutMs);
    // SQLite may open a write-protected file read-only instead of failing. That is no damage, so
    // the file is not moved aside.
    if (sqlite3_db_readonly(o.db->db, "main") == 1) return Fail(o, "the file is read-only", SQLITE_READONLY, false);
    return true;
}

bool CheckIntegrity(Opened& o) {
    std::string result;
    // A file that is no database at all fails here with SQLITE_NOTADB, which Fail marks as
    // corrupt. A lock held by another process also fails here but leaves the file in place.
    if (int rc = QueryText(o.db->db, "PRAGMA integrity_check", &result); rc != SQLITE_OK)
        return Fail(o, "the integrity check could not run", rc, false);
    // A sound database gives the single row "ok"; otherwise the first row describes the first
    // problem.
    if (result == "ok") return true;
    o.corrupt = true;
    o.error = "the integrity check failed: " + result;
    return false;
}

// The table is created only when absent: a table of that name with a layout we cannot use makes the
// statements fail to prepare (a plain SQL error), and the file is then not ours to change.
bool PrepareStatements(Opened& o) {
    PrefStore::Database& d = *o.db;
    std::string existing;
    if (int rc = QueryText(d.db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &existing); rc != SQLITE_OK)
        return Fail(o, "cannot read the schema", rc, false);
    if (existing.empty()) {
        if (int rc = sqlite3_exec(d.db, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return Fail(o, "cannot create the prefs table", rc, false);
    }
    const std::array<std::pair<const char*, sqlite3_stmt**>, 3> statements{
        {{kUpsert, &d.upsert}, {kErase, &d.erase}, {kEraseAll, &d.eraseAll}}};
    // Preparing doubles as the test of the table's layout. A missing column gives SQLITE_ERROR,
    // which marks the file for moving aside, while a code such as SQLITE_BUSY does not.
    for (auto [sql, stmt] : statements) {
        if (int rc = sqlite3_prepare_v3(d.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr); rc != SQLITE_OK)
            return Fail(o, "the prefs table cannot be used", rc, rc == SQLITE_ERROR);
    }
    return true;
}

// Set once the file is known to be a store, so a file moved aside is kept exactly as it was found.
bool UseWriteAheadLog(Opened& o, bool inMemory) {
    std::string mode;
    if (int rc = QueryText(o.db->db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK)
        return Fail(o, "cannot set the journal mode", rc, false);
    if (!inMemory && mode != "wal") {
        o.error = "cannot use a write-ahead journal (the mode stayed '" + mode + "')";
        return false;
    }
    // With WAL this skips the sync at each commit: a power cut may lose the latest writes but does
    // not damage the file.
    if (int rc = QueryText(o.db->db, "PRAGMA synchronous=NORMAL", nullptr); rc != SQLITE_OK)
        return Fail(o, "cannot set the sync mode", rc, false);
    return true;
}

// A row whose type and stored value disagree cannot be read as either, so it is left out.
bool ReadRow(sqlite3_stmt* s, PrefStore::Value* out) {
    std::string_view type = ColumnText(s, 1);
    int storage = sqlite3_column_type(s, 2);
    if (type == kTypeNames[0] && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        // SQLite integers have 64 bits. A stored 2147483648 is refused here rather than wrapped to
        // a negative int.
        if (v < INT_MIN || v > INT_MAX) return false;
        *out = static_cast<int>(v);
    } else if (type == kTypeNames[1] && storage == SQLITE_FLOAT) {
        *out = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (type == kTypeNames[2] && storage == SQLITE_TEXT) {
        *out = std::string(ColumnText(s, 2));
    } else {
        return false;
    }
    return true;
}

bool LoadRows(Opened& o) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(o.db->db, kSelectAll, -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Back to SQLITE_OK so the loop condition steps again. The loop leaves with SQLITE_DONE
        // after the last row, or with the error code of the prepare or step that failed.
        rc = SQLITE_OK;
        std::string key(ColumnText(s, 0));
        PrefStore::Value value;
        // The key is moved only when the row is accepted, so the warning can still print it.
        if (ReadRow(s, &value)) o.rows.emplace(std::move(key), std::move(value));
        else Log::Warning("Preference '{}' has an unreadable value and is ignored", key);
    }
    sqlite3_finalize(s);
    if (rc == SQLITE_DONE) return true;
    return Fail(o, "cannot read the prefs table", rc, rc == SQLITE_ERROR);
}

// Runs the steps in order and stops at the first failure. The journal mode comes after the checks
// that can condemn a file's contents or layout, and the rows are read last. On failure db is null,
// while corrupt and error tell Open what to do.
Opened TryOpen(const std::string& file, bool inMemory) {
    Opened o;
    o.db = std::make_unique<PrefStore::Database>();
    int rc = sqlite3_open_v2(file.c_str(), &o.db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK ? CheckWritable(o) && CheckIntegrity(o) && PrepareStatements(o) &&
                                    UseWriteAheadLog(o, inMemory) && LoadRows(o)
                              : Fail(o, "cannot open the file", rc, false);
    // SQLite usually hands out a connection even when opening fails; this closes it.
    if (!ok) o.db.reset();
    return o;
}

bool EnsureFolder(const fs::path& file, std::string* error) {
    fs::path folder = file.parent_path();
    // A bare file name has no parent path and means the current folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        *error = "Cannot create the preference folder '" + folder.string() + "': " + ec.message();
        return false;
    }
    // A writable file is not enough: SQLite creates its journal files beside it.
    if (::access(folder.c_str(), W_OK) != 0) {
        *error = "The preference folder '" + folder.string() + "' is not writable: " +
                 std::error_code(errno, std::generic_category()).message();
        return false;
    }
    return true;
}

// UTC, and without characters such as ':' that some file systems refuse in names.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames the file (and its journal files, which belong to it) to a free "<file>.corrupt-<timestamp>" name.
bool MoveAside(const fs::path& file, fs::path* aside, std::string* error) {
    std::string base = file.string() + ".corrupt-" + Timestamp();
    *aside = base;
    // If the name is taken, "-1", "-2" and so on are added until neither the file nor its journal
    // exists, so earlier copies are not overwritten.
    for (int n = 1; fs::exists(*aside) || fs::exists(aside->string() + "-wal"); ++n)
        *aside = base + "-" + std::to_string(n);
    // SQLite finds the journals by adding these suffixes to the file's name, so they must take the
    // same new name. One left behind would be picked up by the fresh store.
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        fs::path from = file.string() + std::string(suffix);
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, aside->string() + std::string(suffix), ec);
        if (ec) {
            *error = "Cannot move the unusable preference store '" + from.string() + "' aside: " + ec.message();
            return false;
        }
    }
    return true;
}

std::string ValueText(const PrefStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    // Gives the shortest text that reads back as the same float, so 0.1f shows as 0.1.
    if (const float* f = std::get_if<float>(&v)) return fmt::format("{}", *f);
    return std::get<std::string>(v);
}

// Binds text from a view that may have no storage behind it (an empty view), which SQLite would take for NULL.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite does not copy the text, so the caller must keep it alive until
    // Run has finished.
    return sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* s, int index, const PrefStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return sqlite3_bind_int(s, index, *i);
    // Widening a float to double is exact, so the cast in ReadRow restores the same value.
    if (const float* f = std::get_if<float>(&v)) return sqlite3_bind_double(s, index, *f);
    return BindText(s, index, std::get<std::string>(v));
}

// Steps a bound statement to completion and resets it; gives the error text, empty on success.
std::string Run(sqlite3* db, sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    // The message is taken before the reset, while it still belongs to this step.
    std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_reset(s);
    // Drops the pointers to the caller's text, which may be gone once the caller returns.
    sqlite3_clear_bindings(s);
    return error;
}

}  // namespace

PrefStore::PrefStore(std::unique_ptr<Database> db, Mirror mirror, fs::path path)
    : db_(std::move(db)), mirror_(std::move(mirror)), path_(std::move(path)) {}

// Defined here because destroying the unique_ptr needs the complete Database type.
PrefStore::~PrefStore() = default;

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& file, std::string* error) {
    std::string ignored;
    // Lets the code below write a message whether or not the caller wants one.
    std::string& message = error ? *error : ignored;
    if (!EnsureFolder(file, &message)) return nullptr;
    // The result has three outcomes: usable, corrupt (moved aside and opened afresh, once) or
    // failed for another reason such as a lock or a read-only file, where the file stays as it is.
    Opened o = TryOpen(file.string(), false);
    if (o.corrupt) {
        std::string reason = o.error;
        o = Opened{};  // closed before the rename
        fs::path aside;
        if (!MoveAside(file, &aside, &message)) return nullptr;
        Log::Error("The preference store '{}' was unusable ({}); it was moved aside to '{}' and a fresh store created",
                   file.string(), reason, aside.string());
        o = TryOpen(file.string(), false);
    }
    if (!o.db) {
        message = "Cannot open the preference store '" + file.string() + "': " + o.error;
        return nullptr;
    }
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(o.db), std::move(o.rows), file));
}

// Each call gets a database of its own that vanishes with the store. There is no file to move
// aside, so a failure is logged and gives null.
std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
    Opened o = TryOpen(":memory:", true);
    if (!o.db) {
        Log::Error("Cannot open an in-memory preference store: {}", o.error);
        return nullptr;
    }
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(o.db), std::move(o.rows), ":memory:"));
}

template <class V>
const V* PrefStore::Find(std::string_view key) const {
    // A missing key and a key holding another type both give null, so GetInt on a stored float
    // returns the default without converting. The pointer leads into the mirror, and the getters
    // copy from it at once.
    auto it = mirror_.find(key);
    return it == mirror_.end() ? nullptr : std::get_if<V>(&it->second);
}

int PrefStore::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

void PrefStore::SetInt(std::string_view key, int v) { Write(key, v); }
void PrefStore::SetFloat(std::string_view key, float v) { Write(key, v); }
void PrefStore::SetString(std::string_view key, std::string_view v) { Write(key, std::string(v)); }

// Saves one value, replacing any earlier one even if its type differs. When the database refuses,
// the mirror keeps the previous value, so readers go on seeing what is actually stored.
void PrefStore::Write(std::string_view key, Value v) {
    BindText(db_->upsert, 1, key);
    // The variant's order (int, float, string) must match kTypeNames: a float has index 1 and is
    // stored as "float".
    BindText(db_->upsert, 2, kTypeNames[v.index()]);
    BindValue(db_->upsert, 3, v);
    if (std::string error = Run(db_->db, db_->upsert); !error.empty()) {
        Log::Error("Preference '{}' was not saved to '{}': {}", key, path_.string(), error);
        return;
    }
    auto it = mirror_.find(key);
    // v may be moved only now: until Run cleared the bindings, the statement pointed into its
    // string.
    if (it != mirror_.end()) it->second = std::move(v);
    else mirror_.emplace(std::string(key), std::move(v));
}

bool PrefStore::HasKey(std::string_view key) const { return mirror_.find(key) != mirror_.end(); }

// Runs even for a key the mirror lacks: a row it could not read is still the key's row.
void PrefStore::DeleteKey(std::string_view key) {
    BindText(db_->erase, 1, key);
    if (std::string error = Run(db_->db, db_->erase); !error.empty()) {
        Log::Error("Preference '{}' was not deleted from '{}': {}", key, path_.string(), error);
        return;
    }
    // Reached only after the database succeeded. Deleting a key that has no row is not an error.
    if (auto it = mirror_.find(key); it != mirror_.end()) mirror_.erase(it);
}

void PrefStore::DeleteAll() {
    // One statement, so either every row goes or none does; rows that could not be read at opening
    // go as well.
    if (std::string error = Run(db_->db, db_->eraseAll); !error.empty()) {
        Log::Error("Preferences were not deleted from '{}': {}", path_.string(), error);
        return;
    }
    mirror_.clear();
}

std::vector<PrefStore::Entry> PrefStore::All() const {
    std::vector<Entry> entries;
    entries.reserve(mirror_.size());
    // The mirror is sorted by key, and so are the entries. They are copies, which later writes do
    // not affect.
    for (const auto& [key, value] : mirror_)
        entries.push_back({key, static_cast<Type>(value.index()), ValueText(value)});
    return entries;
}

}  // namespace eng
