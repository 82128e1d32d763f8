#include "content/scenes/GdprScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdServices.h"
#include "game/ads/AdsTypeData.h"
#include "game/ads/AdsTypeDataListener.h"
#include "game/ads/QuellRewardedVideoAnalytics.h"
#include "game/ads/SDKManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameOffer.h"
#include "game/core/KeepAlive.h"
#include "game/core/RemoteConfig.h"

namespace vorn {
namespace {

// The advert manager with the player's advert kinds, the services the platform calls, their analytics, and the
// SDK starter, all under the persistent root so they live for the run.
void BuildAdverts(eng::Scene& scene, eng::Transform& root) {
    const std::shared_ptr<AdsTypeData> adsType = AdsTypeData::Asset();

    eng::GameObject* managerObject = scene.CreateGameObject("AdManager", &root);
    auto* manager = managerObject->AddComponent<AdManager>();
    manager->playerAdsType = adsType;
    // Switching banners off in the stored setting takes a shown banner away at once.
    auto* listener = managerObject->AddComponent<AdsTypeDataListener>();
    listener->adsTypeData = adsType;
    listener->Keep(listener->onChanged.Subscribe(manager, &AdManager::OnAdsTypeChanged));

    auto* services = scene.CreateGameObject("AdServices", &root)->AddComponent<AdServices>();
    auto* analytics =
        scene.CreateGameObject("RewardedVideoAnalytics", &root)->AddComponent<QuellRewardedVideoAnalytics>();
    analytics->rvService = services->RewardedVideo();

    scene.CreateGameObject("SDKManager", &root)->AddComponent<SDKManager>();
}

}  // namespace

void GdprScene::Build(eng::Scene& scene) {
    scene.CreateGameObject("EventManager")->AddComponent<EventManager>();

    auto* manager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    manager->remoteConfig = RemoteConfig::LoadAuthored();
    manager->cookieGameBonusLevel = GameOffer::Load(kCookieOffer);

    // The advert, SDK and analytics managers live under this root.
    eng::GameObject* persistent = scene.CreateGameObject(kPersistentRoot);
    persistent->AddComponent<KeepAlive>();
    BuildAdverts(scene, persistent->transform());
}

}  // namespace vorn
