#include "game/levels/tutorial/DragToAimParent.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"

namespace vorn {

void DragToAimParent::Awake() {
    EventManager::onTargetActive.Add(this, &DragToAimParent::OnTargetActive);
    EventManager::canFire.Add(this, &DragToAimParent::CanFire);
    EventManager::onAim.Add(this, &DragToAimParent::OnAim);
    EventManager::onReloadStatus.Add(this, &DragToAimParent::OnReloadStatus);
    EventManager::onLevelCompleted.Add(this, &DragToAimParent::OnLevelCompleted);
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
