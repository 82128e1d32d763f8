#include "game/levels/tutorial/DragToAimParent.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"

namespace vorn {

void DragToAimParent::Awake() {
    Keep(EventManager::onTargetActive.Subscribe(this, &DragToAimParent::OnTargetActive));
    Keep(EventManager::canFire.Subscribe(this, &DragToAimParent::CanFire));
    Keep(EventManager::onAim.Subscribe(this, &DragToAimParent::OnAim));
    Keep(EventManager::onReloadStatus.Subscribe(this, &DragToAimParent::OnReloadStatus));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &DragToAimParent::OnLevelCompleted));
    SetShown(false);
}

void DragToAimParent::SetShown(bool shown) { gameObject().SetActive(shown); }

void DragToAimParent::OnTargetActive(bool state) {
    isTargetActive = state;
    SetShown(state);
}

void DragToAimParent::CanFire() { SetShown(false); }

// While the finger is down the release hint takes over; lifting it brings this one back.
void DragToAimParent::OnAim(bool state) {
    if (!isTargetActive || isReloading) return;
    SetShown(!state);
}

// The end of a reload brings the hint back even with no target left: the next one is taught the same way.
void DragToAimParent::OnReloadStatus(bool state) {
    if (isCompleted) return;
    isReloading = state;
    SetShown(!state);
}

void DragToAimParent::OnLevelCompleted(LevelCompleteInfo) { isCompleted = true; }

}  // namespace vorn
