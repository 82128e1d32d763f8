/*
 * Switches its object off at the end of the first frame unless the game-start event has already
 * come, and switches it on at that event.
 */
#include "game/ui/menu/CanvasParent.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"

namespace vorn {

void CanvasParent::Awake() { Keep(EventManager::onGameStart.Subscribe(this, &CanvasParent::OnGameStart)); }

void CanvasParent::Start() { StartRoutine(HideAfterFirstFrame()); }

void CanvasParent::OnGameStart() {
    playStarted_ = true;
    gameObject().SetActive(true);
}

eng::Routine CanvasParent::HideAfterFirstFrame() {
    co_await eng::EndOfFrame();
    // Without this check, a start during the first frame would be undone here.
    if (!playStarted_) gameObject().SetActive(false);
}

}  // namespace vorn
