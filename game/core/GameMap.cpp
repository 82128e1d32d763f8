/*
 * Writes fogEnable into the current render settings at start, false included, so a map without the
 * flag turns fog off.
 */
#include "game/core/GameMap.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"

namespace vorn {

void GameMap::Start() { eng::RenderSettings::Current().fog = fogEnable; }

}  // namespace vorn
