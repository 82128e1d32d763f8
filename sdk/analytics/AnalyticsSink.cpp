/*
 * Stamps each record with the current UTC time, stores it in memory and, while writing is on,
 * appends it to the file as a JSON line. Record is the entry point; Write opens the file on first
 * use, and Fail ends file output for the life of the sink.
 */
#include "sdk/analytics/AnalyticsSink.h"

#include "engine/core/Log.h"
#include "engine/core/UserPaths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace sdk {

AnalyticsSink::AnalyticsSink(std::filesystem::path file, bool writeFile)
    : path_(std::move(file)), writeFile_(writeFile) {}

std::filesystem::path AnalyticsSink::DefaultFile() { return eng::UserPaths::StateDir() / kFileName; }

std::string AnalyticsSink::NowIso8601() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Taken from the same instant as the seconds below, so the two parts agree: 12345 ms since the
    // epoch leaves 345.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm counts years from 1900 and months from 0.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsRecord& record) {
    // Names come from outside: the library escapes quotes, newlines and bad UTF-8 so one record stays one line.
    nlohmann::json line;
    line["name"] = record.name;
    line["value"] = record.value ? nlohmann::json(*record.value) : nlohmann::json(nullptr);
    line["time"] = record.time;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsSink::Record(const std::string& name, std::optional<double> value) {
    // Memory comes first, so Count includes the record even when the file write fails.
    records_.push_back({name, value, NowIso8601()});
    if (writing()) Write(records_.back());
}

int AnalyticsSink::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [&](const AnalyticsRecord& r) { return r.name == name; }));
}

void AnalyticsSink::Write(const AnalyticsRecord& record) {
    if (!out_.is_open()) {
        // Append mode keeps the lines of earlier runs.
        out_.open(path_, std::ios::app);
        if (!out_) return Fail("cannot open it");
    }
    out_ << ToJsonLine(record) << '\n';
    out_.flush();
    if (!out_) Fail("a write failed");
}

void AnalyticsSink::Fail(const std::string& why) {
    // Nothing resets this flag, so writing() stays false, even after SetWriteFile(true), and the
    // error is logged once.
    failed_ = true;
    eng::Log::Error("Analytics: {} ({}); records are kept in memory only", path_.string(), why);
}

}  // namespace sdk
