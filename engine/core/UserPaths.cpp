/*
 * Resolves the two folders on first use and keeps them in one function-local static. Configure
 * assigns into that same object, so a reference returned earlier by a getter shows the new path
 * afterwards.
 */
#include "engine/core/UserPaths.h"

#include <cstdlib>

namespace eng {
namespace {

struct Paths {
    std::filesystem::path data, state;
};

std::filesystem::path FromEnv(const char* var, const char* homeRelative) {
    // An empty variable counts as unset. XDG_DATA_HOME=/x gives /x/vorn; with only HOME=/h, it is
    // /h/.local/share/vorn.
    if (const char* v = std::getenv(var); v != nullptr && *v != '\0') return std::filesystem::path(v) / "vorn";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / homeRelative / "vorn";
    }
    return std::filesystem::current_path() / ".vorn";
}

Paths& paths() {
    static Paths p{FromEnv("XDG_DATA_HOME", ".local/share"), FromEnv("XDG_STATE_HOME", ".local/state")};
    return p;
}

}  // namespace

void UserPaths::Configure(std::optional<std::filesystem::path> overrideDir) {
    if (overrideDir) {
        paths() = {*overrideDir, *overrideDir};
    } else {
        paths() = {FromEnv("XDG_DATA_HOME", ".local/share"), FromEnv("XDG_STATE_HOME", ".local/state")};
    }
}

const std::filesystem::path& UserPaths::DataDir() { return paths().data; }
const std::filesystem::path& UserPaths::StateDir() { return paths().state; }

}  // namespace eng
