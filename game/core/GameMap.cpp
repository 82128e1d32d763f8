#include "game/core/GameMap.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneFog.h"

namespace vorn {

void GameMap::Start() { eng::SceneManager::GetActiveScene().Service<SceneFog>().enabled = fogEnable; }

}  // namespace vorn
