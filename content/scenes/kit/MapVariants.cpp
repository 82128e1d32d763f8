/*
 * Writes the sky and fog into the scene's render settings, then builds every variant under its own
 * GameMap object and hands both platform parents to the manager. All variants are built up front,
 * in the order of the span, which is also their order under AndroidMaps.
 */
#include "content/scenes/kit/MapVariants.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameMap.h"
#include "game/core/GameMapManager.h"

namespace vorn {

GameMapManager* MapVariants::Build(eng::Scene& scene, const MapSky& sky, std::span<const MapVariant> variants) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fogColor = sky.fogColor;
    rs.fogStartDistance = sky.fogStart;
    rs.fogEndDistance = sky.fogEnd;
    rs.skyColor = sky.sky;
    rs.horizonColor = sky.horizon;
    rs.fog = false;  // each variant's GameMap switches it when the scene begins

    eng::GameObject* maps = scene.CreateGameObject("Maps");
    eng::GameObject* android = scene.CreateGameObject("AndroidMaps", &maps->transform());
    eng::GameObject* ios = scene.CreateGameObject("IOSMaps", &maps->transform());  // the main maps serve iOS
    for (const MapVariant& variant : variants) {
        eng::GameObject* map = scene.CreateGameObject(variant.name, &android->transform());
        map->AddComponent<GameMap>()->fogEnable = variant.fog;
        // The build function is called unchecked, so each variant must supply one; it should
        // parent what it makes to the given transform so that it belongs to this map.
        variant.build(scene, &map->transform());
    }
    auto* manager = maps->AddComponent<GameMapManager>();
    manager->androidMapsParent = android;
    manager->iosMapsParent = ios;
    return manager;
}

}  // namespace vorn
