#pragma once
// The engine's log: two levels, information and error, to stderr and to a file
// in the user's state folder. Tests can capture recent lines.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
public:
    enum class Level { Info, Warning, Error };

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

    static void Write(Level level, std::string_view message);

    // Opens (appending) the log file; before this, lines go to stderr only.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Lines at or above this level are printed to stderr (tests keep it quiet).
    static void SetConsoleLevel(Level level);

    // Every line written while a capture is open is also kept in memory.
    struct Line { Level level; std::string text; };
    static void BeginCapture();
    static std::vector<Line> EndCapture();
    static const std::vector<Line>& Captured();
    // True when a captured line of at least `level` contains `needle`.
    static bool CapturedContains(std::string_view needle, Level level = Level::Info);
};

}  // namespace eng
