#include "content/scenes/TransitionScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"

namespace vorn {

void TransitionScene::Build(eng::Scene& scene) {
    scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
    scene.CreateGameObject(kLoadingObject);
    eng::Log::Info("Loading…");
}

}  // namespace vorn
