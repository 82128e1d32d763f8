/*
 * Shows one map of the level scene and counts the scene's successful completions. Awake hides the
 * maps of both parents, reads the count and activates one child; a later success raises and stores
 * the count, which affects the choice only when the scene is loaded again.
 */
#include "game/core/GameMapManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/RunningPlatform.h"

namespace vorn {
namespace {

void HideChildren(eng::GameObject* parent) {
    if (parent == nullptr) return;
    for (int i = 0, n = parent->ChildCount(); i < n; ++i) parent->ChildObject(i)->SetActive(false);
}

}  // namespace

void GameMapManager::Awake() {
    HideChildren(androidMapsParent.get());
    HideChildren(iosMapsParent.get());
    sceneKey_ = eng::SceneManager::GetActiveScene().name();
    completeCount = eng::Prefs::GetInt(sceneKey_, 0);

    eng::GameObject* ios = iosMapsParent.get();
    // The test switch falls back to the main maps when there are no iOS ones.
    const bool useIos = RunningPlatform::IsIPhone() || (GameSettings::IsIOSTest() && ios && ios->ChildCount() > 0);
    eng::GameObject* parent = useIos ? ios : androidMapsParent.get();
    if (parent != nullptr && parent->ChildCount() > 0) {
        const int n = parent->ChildCount();
        // The second modulo keeps the index valid for a negative count: with n = 3, 7 gives 1 and
        // -1 gives 2.
        const int pick = DVR::LEVEL_MAP_CHANGE() ? ((completeCount % n) + n) % n : 0;
        parent->ChildObject(pick)->SetActive(true);
    }
    Keep(EventManager::onLevelCompleted.Subscribe(this, &GameMapManager::OnLevelCompleted));
}

void GameMapManager::OnLevelCompleted(LevelCompleteInfo info) {
    if (!info.isSuccess) return;
    ++completeCount;
    eng::Prefs::SetInt(sceneKey_, completeCount);
}

}  // namespace vorn
