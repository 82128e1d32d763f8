#pragma once
// The run's analytics, kept on this machine: every record is appended as one JSON line
// {"name": ..., "value": ... or null, "time": "2026-01-31T12:00:00.000Z"} to a file (by default
// <state dir>/analytics.jsonl), flushed at once so a crash loses nothing already recorded, and kept in memory
// for tests. Switched off, nothing is written (memory still keeps the records). A file that cannot be written is
// reported once; recording goes on in memory.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct AnalyticsRecord {
    std::string name;
    std::optional<double> value;
    std::string time;  // ISO-8601 UTC with milliseconds

    bool operator==(const AnalyticsRecord&) const = default;
};

class AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The file is opened (created or appended to) at the first record written.
    explicit AnalyticsSink(std::filesystem::path file, bool writeFile = true);
    // <state dir>/analytics.jsonl.
    static std::filesystem::path DefaultFile();

    void Record(const std::string& name, std::optional<double> value = std::nullopt);

    const std::vector<AnalyticsRecord>& records() const { return records_; }
    int Count(const std::string& name) const;
    const std::filesystem::path& file() const { return path_; }
    // True while records still reach the file.
    bool writing() const { return writeFile_ && !failed_; }
    void SetWriteFile(bool on) { writeFile_ = on; }

    // The JSON line of one record (without the newline).
    static std::string ToJsonLine(const AnalyticsRecord& record);
    // Now, as the records stamp it.
    static std::string NowIso8601();

private:
    void Write(const AnalyticsRecord& record);
    void Fail(const std::string& why);

    std::filesystem::path path_;
    bool writeFile_;
    bool failed_ = false;
    std::ofstream out_;
    std::vector<AnalyticsRecord> records_;
};

}  // namespace sdk
