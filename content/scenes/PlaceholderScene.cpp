/*
 * Stands in for a scene without its own content: adds an EventManager, then logs a warning
 * carrying the scene's name.
 */
#include "content/scenes/PlaceholderScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"

namespace vorn {

void PlaceholderScene::Build(eng::Scene& scene) {
    scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
    eng::Log::Warning("Scene {} has no content yet", scene.name());
}

}  // namespace vorn
