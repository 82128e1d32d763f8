#pragma once
// A typed, persistent key-value store on one SQLite file (WAL journal, synchronous=NORMAL): every write is
// committed before it returns, so a killed process never loses a completed write. Reads come from an
// in-memory mirror of the rows; the database stays the truth and the mirror changes only after a commit.
// Not thread-safe: the game reads and writes preferences from its main thread.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class PrefStore {
public:
    enum class Type { Int, Float, String };
    struct Entry {
        std::string key;
        Type type;
        std::string value;  // as text, for printing
    };

    // Opens or creates the file. A file that is not a usable store is renamed aside to
    // "<file>.corrupt-<timestamp>" (kept) and a fresh store is created; the error names both paths.
    // Returns nullptr and fills `error` (when given) if the folder or the file cannot be created or written.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file, std::string* error);
    static std::unique_ptr<PrefStore> OpenInMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key stored as another type reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    // Each write is committed at once; a failed write is logged and changes nothing.
    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    std::vector<Entry> All() const;  // sorted by key
    const std::filesystem::path& path() const { return path_; }

    // Variant index matches Type.
    using Value = std::variant<int, float, std::string>;
    struct Database;  // the SQLite connection and its prepared statements

private:
    using Mirror = std::map<std::string, Value, std::less<>>;
    PrefStore(std::unique_ptr<Database> db, Mirror mirror, std::filesystem::path path);

    template <class V>
    const V* Find(std::string_view key) const;
    void Write(std::string_view key, Value v);

    std::unique_ptr<Database> db_;
    Mirror mirror_;
    std::filesystem::path path_;
};

}  // namespace eng
