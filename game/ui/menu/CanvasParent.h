#pragma once
// Holds the canvases that belong to play (the HUD, the timer): hidden while the menu is up, shown from the
// start of play on. It is hidden only at the end of the first frame, so that its children initialise first.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vorn {

class CanvasParent : public eng::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    void OnGameStart();
    eng::Routine HideAfterFirstFrame();

    // Play that starts within the first frame keeps it shown.
    bool playStarted_ = false;
};

}  // namespace vorn
