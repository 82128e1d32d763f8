#include "content/scenes/GdprScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameOffer.h"
#include "game/core/KeepAlive.h"
#include "game/core/RemoteConfig.h"

namespace vorn {

void GdprScene::Build(eng::Scene& scene) {
    scene.CreateGameObject("EventManager")->AddComponent<EventManager>();

    auto* manager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    manager->remoteConfig = RemoteConfig::LoadAuthored();
    manager->cookieGameBonusLevel = GameOffer::Load(kCookieOffer);

    // The advert, SDK and analytics managers go under this root as they are built.
    scene.CreateGameObject(kPersistentRoot)->AddComponent<KeepAlive>();
}

}  // namespace vorn
