#pragma once
// The drag-to-aim hint: up whenever a target may be shot and the player is neither aiming nor reloading.
#include "engine/core/Component.h"
#include "game/core/LevelCompleteInfo.h"

namespace vorn {

class DragToAimParent : public eng::Component {
public:
    bool isTargetActive = false;
    bool isReloading = false;
    bool isCompleted = false;

protected:
    void Awake() override;

private:
    void OnTargetActive(bool state);
    void CanFire();
    void OnAim(bool state);
    void OnReloadStatus(bool state);
    void OnLevelCompleted(LevelCompleteInfo info);
    void SetShown(bool shown);
};

}  // namespace vorn
