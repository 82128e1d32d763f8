#pragma once
// A headless world with every prefab registered and the game's data assets, in which the kit builds into the
// active scene as a scene load would (inside a build scope, so the new objects wake when it closes).
#include "content/prefabs/AllPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/core/EventManager.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <functional>

namespace vorn::test {

class KitWorld {
public:
    KitWorld() : previousRoot_(eng::Resources::Root()) {
        eng::Screen::SetSize(1080, 1920);
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        AllPrefabs::Register();
        scene().CreateGameObject("EventManager")->AddComponent<EventManager>();
    }
    ~KitWorld() { eng::Resources::SetRoot(previousRoot_); }
    KitWorld(const KitWorld&) = delete;
    KitWorld& operator=(const KitWorld&) = delete;

    eng::Scene& scene() { return world.world().activeScene(); }

    // Runs `build` as a scene builder runs.
    void Build(const std::function<void(eng::Scene&)>& build) {
        eng::World::BuildScope scope(world.world());
        build(scene());
    }

    TestWorld world;

private:
    std::filesystem::path previousRoot_;
};

}  // namespace vorn::test
