/*
 * Builds a table of typed variables from declared defaults, then lets two optional JSON files and
 * the command-line overrides replace values in it. Load runs this sequence once; each candidate
 * goes through Apply, which finds the variable, converts the candidate to the type the variable
 * already holds, and leaves it untouched when that fails. Reads only look the table up and never
 * start a load, so Load has to come first.
 */
#include "sdk/remote/RemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/UserPaths.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

namespace sdk {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct State {
    bool loaded = false;
    std::vector<RemoteVariable> variables;
    std::vector<RemoteConfigService::Override> overrides;
};

eng::Static<State> gState;

// These numbers follow the order of the alternatives in RemoteValue, as do those in FromJson,
// FromText and TypeOfKey; reordering the variant means changing all four.
const char* TypeName(int type) {
    switch (type) {
        case 0: return "true or false";
        case 1: return "a whole number";
        default: return "a number";
    }
}

std::string Show(const RemoteValue& v) {
    return std::visit([](const auto& x) { return fmt::format("{}", x); }, v);
}

// The pointer goes into the vector, so it holds only while no variable is added.
RemoteVariable* Find(std::string_view key) {
    for (RemoteVariable& v : gState->variables) {
        if (v.key == key) return &v;
    }
    return nullptr;
}

// Integers are not rounded: 2.0 is refused for type 1, while a plain 2 is accepted for type 2 and
// becomes 2.0.
std::optional<RemoteValue> FromJson(int type, const json& j) {
    if (type == 0 && j.is_boolean()) return RemoteValue(j.get<bool>());
    if (type == 1 && j.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so 9223372036854775808 arrives
        // intact and would wrap to a negative int64_t; 9223372036854775807 still passes.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return RemoteValue(j.get<int64_t>());
    }
    if (type == 2 && j.is_number()) return RemoteValue(j.get<double>());
    return std::nullopt;
}

std::optional<RemoteValue> FromText(int type, const std::string& text) {
    if (type == 0) {
        if (text == "true") return RemoteValue(true);
        if (text == "false") return RemoteValue(false);
        return std::nullopt;
    }
    const char* end = text.data() + text.size();
    if (type == 1) {
        int64_t v = 0;
        auto [ptr, ec] = std::from_chars(text.data(), end, v);
        // from_chars stops at the first character it can't use, so the end check turns away "5x";
        // ec covers overflow and text without digits.
        if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
        return RemoteValue(v);
    }
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars reads "nan" and "inf" as doubles, hence the extra finiteness check.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(v)) return std::nullopt;
    return RemoteValue(v);
}

// Applies one value from `source`; `shown` is how the value looked there, for the warning.
template <class Convert>
void Apply(const std::string& key, const std::string& source, const std::string& shown, Convert convert) {
    RemoteVariable* variable = Find(key);
    if (variable == nullptr) {
        eng::Log::Warning("Unknown remote variable '{}' in {}; ignored", key, source);
        return;
    }
    // The type comes from the value held now, not from the key's prefix, and stays the same
    // because each conversion yields that type.
    const int type = static_cast<int>(variable->value.index());
    if (std::optional<RemoteValue> value = convert(type)) {
        variable->value = *value;
        return;
    }
    eng::Log::Warning("Remote variable '{}' in {} should be {}, not {}; keeping {}", key, source, TypeName(type), shown,
                      Show(variable->value));
}

void ApplyFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;  // both files are optional
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string source = file.string();
    json root;
    try {
        // The last two arguments make bad JSON throw and let the files contain comments.
        root = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {
        eng::Log::Warning("Remote configuration {} is not valid JSON and was skipped: {}", source, e.what());
        return;
    }
    if (!root.is_object()) {
        eng::Log::Warning("Remote configuration {} should hold one object of keys and values; skipped", source);
        return;
    }
    for (const auto& [key, value] : root.items()) {
        Apply(key, source, value.dump(), [&](int type) { return FromJson(type, value); });
    }
}

}  // namespace

void RemoteConfigService::Load(const std::vector<RemoteVariable>& defaults) {
    State& s = gState;
    if (s.loaded) return;
    s.loaded = true;
    for (const RemoteVariable& v : defaults) {
        // A mismatch is only logged: the variable is still added and keeps the type of its
        // default.
        if (TypeOfKey(v.key) != static_cast<int>(v.value.index())) {
            eng::Log::Error("Remote variable '{}' is declared with a default of another type than its prefix", v.key);
        }
        s.variables.push_back(v);
    }
    // Later sources win. With a default of 1, 2 in the content file, "x" in the user file and 3 on
    // the command line, an integer goes 1, 2, stays 2 with a warning, then 3.
    ApplyFile(ContentFile());
    ApplyFile(UserFile());
    for (const auto& [key, text] : s.overrides) {
        Apply(key, "--remote", "'" + text + "'", [&](int type) { return FromText(type, text); });
    }
}

bool RemoteConfigService::IsLoaded() { return gState->loaded; }

void RemoteConfigService::SetOverrides(std::vector<Override> overrides) { gState->overrides = std::move(overrides); }

namespace {
template <class T>
T Get(std::string_view key) {
    const RemoteVariable* v = Find(key);
    // Types are not converted: GetDouble on an integer variable logs the error and gives 0. A read
    // before Load finds an empty table and ends here too.
    if (v == nullptr || !std::holds_alternative<T>(v->value)) {
        eng::Log::Error("Remote variable '{}' is not declared with that type", key);
        return T{};
    }
    return std::get<T>(v->value);
}
}  // namespace

bool RemoteConfigService::GetBool(std::string_view key) { return Get<bool>(key); }
int64_t RemoteConfigService::GetInt(std::string_view key) { return Get<int64_t>(key); }
double RemoteConfigService::GetDouble(std::string_view key) { return Get<double>(key); }
std::vector<RemoteVariable> RemoteConfigService::All() { return gState->variables; }

fs::path RemoteConfigService::ContentFile() { return eng::Resources::Root() / "remote_config.json"; }
fs::path RemoteConfigService::UserFile() { return eng::UserPaths::DataDir() / "remote_config.json"; }

int RemoteConfigService::TypeOfKey(std::string_view key) {
    if (key.starts_with("B_")) return 0;
    if (key.starts_with("I_")) return 1;
    if (key.starts_with("F_")) return 2;
    return -1;
}

}  // namespace sdk
