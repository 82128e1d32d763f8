/*
 * Keeps one process-wide table from scene index to name and builder, which World reads when it
 * replaces the active scene.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <map>

namespace eng {
namespace {

struct Entry {
    std::string name;
    SceneBuilder builder;
};

// Constructed on first call, so registering during static initialization works; the sorted keys
// put the highest index last.
std::map<int, Entry>& registry() {
    static std::map<int, Entry> r;
    return r;
}

}  // namespace

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    registry()[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::Has(int buildIndex) { return registry().count(buildIndex) != 0; }

const std::string& SceneManager::NameOf(int buildIndex) {
    static const std::string none;
    auto it = registry().find(buildIndex);
    return it == registry().end() ? none : it->second.name;
}

int SceneManager::IndexOf(std::string_view name) {
    // Runs in ascending index order, so the lowest index wins when two scenes share a name.
    for (const auto& [index, entry] : registry()) {
        if (entry.name == name) return index;
    }
    return -1;
}

int SceneManager::sceneCountInBuildSettings() {
    // Highest index plus one, not the number of entries: indices 0 and 5 give 6.
    return registry().empty() ? 0 : registry().rbegin()->first + 1;
}

bool SceneManager::Build(int buildIndex, Scene& scene) {
    auto it = registry().find(buildIndex);
    if (it == registry().end() || !it->second.builder) {
        // The build list is content's: the engine only names where it lives.
        const std::string name = it == registry().end() ? std::string() : " '" + it->second.name + "'";
        Log::Error("Scene {}{} has no builder; it loads empty. Scenes are registered in content/scenes/BuildList.cpp",
                   buildIndex, name);
        return false;
    }
    // Exceptions pass to the caller; World::ReplaceActiveScene logs them and keeps the partly
    // built scene.
    it->second.builder(scene);
    return true;
}

}  // namespace eng
