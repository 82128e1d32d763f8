#pragma once
// The build list: one scene builder per SceneIndex, registered with the engine in index order. Development
// scenes (sandbox; later crowd and range) take the numbers after the last SceneIndex.
#include <string>
#include <vector>

namespace vorn {

class BuildList {
public:
    // Registers every scene; safe to call again (each registration replaces the last).
    static void Register();
    // The names a run may start at (--scene): the level scenes and the development scenes.
    static std::vector<std::string> StartableScenes();
    // The build index of a startable scene, or -1.
    static int StartableIndex(const std::string& name);
};

}  // namespace vorn
