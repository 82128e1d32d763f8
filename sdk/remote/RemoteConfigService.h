#pragma once
// The publisher's remote configuration, played locally. Each variable is typed by its key's prefix ("B_" bool,
// "I_" 64-bit integer, "F_" double) and starts from the default the game declares. The first read loads the
// sources, each over the one before:
//   1. the declared defaults,
//   2. <resources root>/remote_config.json (shipped with the game),
//   3. <user data folder>/remote_config.json (the player's own),
//   4. KEY=VALUE overrides from the command line (--remote).
// A value of the wrong type, or a key the game does not declare, is ignored with a warning naming the key and
// the source; the variable keeps what it had (the default unless an earlier source set it). The table lives as
// long as the World, so every new world reads the sources again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using RemoteValue = std::variant<bool, int64_t, double>;

struct RemoteVariable {
    std::string key;
    RemoteValue value;
};

class RemoteConfigService {
public:
    using Override = std::pair<std::string, std::string>;

    // Declares the variables and loads the sources, once per world; later calls do nothing.
    static void Load(const std::vector<RemoteVariable>& defaults);
    static bool IsLoaded();

    // The command-line overrides, applied by the next Load. Set them after the world is created.
    static void SetOverrides(std::vector<Override> overrides);

    // A key that was never declared logs an error and reads as false / 0.
    static bool GetBool(std::string_view key);
    static int64_t GetInt(std::string_view key);
    static double GetDouble(std::string_view key);
    // Every variable with its current value, in declaration order.
    static std::vector<RemoteVariable> All();

    static std::filesystem::path ContentFile();
    static std::filesystem::path UserFile();

    // The type a key's prefix asks for, as the variant index of RemoteValue; -1 for no known prefix.
    static int TypeOfKey(std::string_view key);
};

}  // namespace sdk
