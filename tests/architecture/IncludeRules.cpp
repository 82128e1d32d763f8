#include "tests/architecture/IncludeRules.h"

#include "tests/architecture/IncludeScanner.h"

#include <fmt/format.h>

#include <optional>
#include <span>

namespace vorn::arch {
namespace {

// A folder's place in an order: a file includes its own folder and folders of a lower rank. Folders of
// one rank know nothing of each other.
struct Rank {
    std::string_view folder;
    int rank;
};

// The layers, lowest first.
constexpr Rank kLayers[] = {{"engine", 0}, {"sdk", 1}, {"game", 2}, {"content", 3}, {"app", 4}};

// The folders of game/: core <- economy <- combat <- characters <- ui <- levels. Ads and audio stand on
// core alone; ui is the first above them (it shows the watch-ad buttons).
constexpr Rank kGameFolders[] = {
    {"core", 0},   {"economy", 1},    {"ads", 1}, {"audio", 1},
    {"combat", 2}, {"characters", 3}, {"ui", 4},  {"levels", 5},
};

// The modules of engine/. Everything stands on math and core; anim poses meshes with physics bones, ui
// reads input, render draws meshes and posed characters, platform's backends drive render, ui and input.
constexpr Rank kEngineFolders[] = {
    {"math", 0},    {"core", 1},  {"prefs", 2},   {"resources", 2}, {"tween", 2},
    {"input", 2},   {"audio", 2}, {"mesh", 2},    {"physics", 2},   {"nav", 2},
    {"anim", 3},    {"ui", 3},    {"render", 4},  {"platform", 5},
};

// Folders whose modules are the only ones to include each other inside one layer's order.
struct FolderOrder {
    std::string_view layer;
    std::span<const Rank> folders;
};
constexpr FolderOrder kFolderOrders[] = {{"game", kGameFolders}, {"engine", kEngineFolders}};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool InFolder(std::string_view path) { return path.find('/') != std::string_view::npos; }

bool IsBullet(std::string_view p) {
    return StartsWith(p, "Bullet") || StartsWith(p, "LinearMath/") || StartsWith(p, "bullet/") ||
           (!InFolder(p) && StartsWith(p, "bt") && EndsWith(p, ".h"));
}
bool IsRecastDetour(std::string_view p) {
    return StartsWith(p, "Recast") || StartsWith(p, "Detour") || StartsWith(p, "recastnavigation/");
}
bool IsGl(std::string_view p) { return StartsWith(p, "epoxy/") || StartsWith(p, "GL/") || StartsWith(p, "GLES"); }
bool IsSdl(std::string_view p) { return StartsWith(p, "SDL2/") || (!InFolder(p) && StartsWith(p, "SDL")); }

// The engine's third-party libraries and the modules that wrap them: nothing else sees their types.
struct Library {
    std::string_view name;
    bool (*matches)(std::string_view path);
    std::string_view owners[2];
};
constexpr Library kLibraries[] = {
    {"Bullet", &IsBullet, {"engine/physics"}},
    {"Recast/Detour", &IsRecastDetour, {"engine/nav"}},
    {"GL", &IsGl, {"engine/render", "engine/platform"}},
    {"SDL", &IsSdl, {"engine/platform"}},
};

// Sources outside those modules that use a library for their own narrow job. Headers never get one.
struct SourceException {
    std::string_view file;
    std::string_view library;
    std::string_view reason;
};
constexpr SourceException kSourceExceptions[] = {
    {"engine/audio/Audio.cpp", "SDL", "opens the SDL audio device the mixer plays through"},
    {"engine/ui/Font.cpp", "SDL", "SDL2_ttf measures and rasterises text, headless too"},
    {"engine/ui/UiRenderer.cpp", "GL", "draws the canvases in the window's GL context"},
    {"engine/ui/UiRenderer.cpp", "SDL", "frees GL objects only while SDL has a context current"},
};

// "engine/core/Time.cpp" -> {"engine", "core"}; a file right in its layer has no folder.
struct Place {
    std::string_view layer, folder;
};
Place PlaceOf(std::string_view path) {
    const size_t first = path.find('/');
    if (first == std::string_view::npos) return {path, {}};
    const size_t second = path.find('/', first + 1);
    if (second == std::string_view::npos) return {path.substr(0, first), {}};
    return {path.substr(0, first), path.substr(first + 1, second - first - 1)};
}

std::optional<int> RankOf(std::span<const Rank> order, std::string_view folder) {
    for (const Rank& r : order) {
        if (r.folder == folder) return r.rank;
    }
    return std::nullopt;
}

// "core <- economy, ads, audio <- combat ...", from the table itself.
std::string OrderText(std::span<const Rank> order) {
    std::string text;
    for (int rank = 0;; ++rank) {
        std::string group;
        for (const Rank& r : order) {
            if (r.rank == rank) group += (group.empty() ? "" : ", ") + std::string(r.folder);
        }
        if (group.empty()) return text;
        text += (text.empty() ? "" : " <- ") + group;
    }
}

std::string LayerRule(Place file, Place included) {
    if (included.layer == "tests" || included.layer == "bench") {
        return "the game's code never includes tests or benchmarks";
    }
    const std::optional<int> from = RankOf(kLayers, file.layer), to = RankOf(kLayers, included.layer);
    if (!from || !to || *to <= *from) return {};
    return fmt::format("{} may not include {}: the layers run app -> content -> game -> sdk -> engine", file.layer,
                       included.layer);
}

std::string FolderRule(Place file, Place included) {
    if (file.layer != included.layer || file.folder == included.folder) return {};
    for (const FolderOrder& order : kFolderOrders) {
        if (order.layer != file.layer) continue;
        const std::optional<int> from = RankOf(order.folders, file.folder), to = RankOf(order.folders, included.folder);
        const std::string_view unknown = !from ? file.folder : !to ? included.folder : std::string_view{};
        if (!from || !to) {
            return fmt::format("{}/{} has no place in the order of {}/ (add it to the table in "
                               "tests/architecture/IncludeRules.cpp)",
                               order.layer, unknown, order.layer);
        }
        if (*to < *from) return {};
        return fmt::format("{0}/{1} may not include {0}/{2}, which is {3} it ({0}/: {4})", order.layer, file.folder,
                           included.folder, *to == *from ? "beside" : "above", OrderText(order.folders));
    }
    return {};
}

bool Excepted(std::string_view file, std::string_view library) {
    if (!EndsWith(file, ".cpp")) return false;
    for (const SourceException& e : kSourceExceptions) {
        if (e.file == file && e.library == library) return true;
    }
    return false;
}

std::string LibraryRule(std::string_view file, std::string_view included) {
    for (const Library& library : kLibraries) {
        if (!library.matches(included)) continue;
        std::string owners;
        for (std::string_view owner : library.owners) {
            if (owner.empty()) continue;
            if (StartsWith(file, std::string(owner) + "/")) return {};
            owners += (owners.empty() ? "" : " and ") + std::string(owner);
        }
        if (Excepted(file, library.name)) return {};
        return fmt::format("{} headers stay inside {}{}", library.name, owners,
                           EndsWith(file, ".h") ? "; a header elsewhere never includes them"
                                                : " (or a source listed with its reason in the exceptions of "
                                                  "tests/architecture/IncludeRules.cpp)");
    }
    return {};
}

}  // namespace

std::string IncludeViolation::Describe() const {
    return fmt::format("{}:{}: #include {}: {}", file, line, include, rule);
}

std::vector<IncludeViolation> CheckIncludes(std::string_view file, std::string_view source) {
    std::vector<IncludeViolation> found;
    const Place place = PlaceOf(file);
    for (const IncludeLine& include : FindIncludes(source)) {
        const Place included = PlaceOf(include.path);
        for (std::string rule :
             {LayerRule(place, included), FolderRule(place, included), LibraryRule(file, include.path)}) {
            if (!rule.empty()) found.push_back({std::string(file), include.line, include.Written(), std::move(rule)});
        }
    }
    return found;
}

}  // namespace vorn::arch
