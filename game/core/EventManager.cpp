/*
 * Resets the event bus's per-scene state when its component is destroyed.
 */
#include "game/core/EventManager.h"

namespace vorn {

void EventManager::OnDestroy() {
    SceneEvents::ClearAll();
    LastLevelCompletedInfo = LevelCompleteInfo{};
}

}  // namespace vorn
