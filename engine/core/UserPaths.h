#pragma once
// Where the game keeps its files: saves in the data folder
// ($XDG_DATA_HOME/vorn, else ~/.local/share/vorn), the log and analytics in
// the state folder ($XDG_STATE_HOME/vorn, else ~/.local/state/vorn). A
// --data-dir override puts both in one folder.
#include <filesystem>
#include <optional>

namespace eng {

class UserPaths {
public:
    static void Configure(std::optional<std::filesystem::path> overrideDir);
    static const std::filesystem::path& DataDir();
    static const std::filesystem::path& StateDir();
};

}  // namespace eng
