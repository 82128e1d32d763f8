#pragma once
// The build list: a builder per scene index. Builders create the scene's
// objects; the world runs them when the scene loads.
#include "engine/core/World.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(int buildIndex, std::string name, SceneBuilder builder);
    static bool Has(int buildIndex);
    // The registered name, or "" for an unknown index.
    static const std::string& NameOf(int buildIndex);
    // -1 when no scene has that name.
    static int IndexOf(std::string_view name);
    static int sceneCountInBuildSettings();
    // Runs the builder; false (and an empty scene, with an error saying where
    // scenes are registered) when none is.
    static bool Build(int buildIndex, Scene& scene);

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return World::Current().LoadSceneAsync(buildIndex);
    }
    static void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
    static Scene& GetActiveScene() { return World::Current().activeScene(); }
};

}  // namespace eng
