/*
 * Sends each message to as many as three places: the console if its level is high enough, the log
 * file if one is open, and the capture list while a capture runs. The console threshold does not
 * affect the other two. All of it shares one state object, built on first use.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace eng {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    Log::Level consoleLevel = Log::Level::Info;
    bool capturing = false;
    std::vector<Log::Line> captured;
};

LogState& State() {
    static LogState s = [] {
        LogState st;
        st.console = std::make_shared<spdlog::logger>("vorn", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        st.console->set_pattern("[%l] %v");
        return st;
    }();
    return s;
}

spdlog::level::level_enum ToSpd(Log::Level l) {
    switch (l) {
        case Log::Level::Info: return spdlog::level::info;
        case Log::Level::Warning: return spdlog::level::warn;
        case Log::Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    LogState& s = State();
    // Relies on Level being declared in rising order of severity.
    if (level >= s.consoleLevel) s.console->log(ToSpd(level), message);
    if (s.file) {
        s.file->log(ToSpd(level), message);
        if (level == Level::Error) s.file->flush();
    }
    // Copies the text, because the view may refer to a temporary string made by Info, Warning or
    // Error.
    if (s.capturing) s.captured.push_back({level, std::string(message)});
}

bool Log::OpenFile(const std::string& path) {
    try {
        // The sink's constructor throws if the file cannot be opened. That happens before the
        // assignment, so a log file opened earlier stays in use and also receives the error below.
        State().file = std::make_shared<spdlog::logger>("vorn-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path));
        State().file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Warnings and errors are flushed at once; information lines may wait in the buffer until
        // a later flush or CloseFile.
        State().file->flush_on(spdlog::level::warn);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Error("Cannot open the log file {}: {}", path, e.what());
        return false;
    }
}

void Log::CloseFile() {
    if (State().file) State().file->flush();
    State().file.reset();
}

void Log::SetConsoleLevel(Level level) { State().consoleLevel = level; }

void Log::BeginCapture() {
    State().capturing = true;
    State().captured.clear();
}

std::vector<Log::Line> Log::EndCapture() {
    State().capturing = false;
    // Moves the lines out to the caller, so Captured() is empty afterwards until another capture
    // adds some.
    return std::move(State().captured);
}

const std::vector<Log::Line>& Log::Captured() { return State().captured; }

bool Log::CapturedContains(std::string_view needle, Level level) {
    for (const Line& l : State().captured)
        if (l.level >= level && l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace eng
