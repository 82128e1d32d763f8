#pragma once
// The start menu's entry to the hardcore challenge in the regular levels. It takes the place of the touch-to-start
// area from the challenge's minimum level on, while that mode is on, and holds the button that starts the
// regular level ("Level N") beside the way into the challenge. It hides itself once play starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}

namespace vorn {

class HardcoreChallengeCanvas : public eng::Component {
public:
    // The button that starts the regular level instead of the challenge.
    eng::Ref<eng::RectTransform> storyModeButton;

    // Whether the panel shows for this remote set-up and level: exactly where the touch-to-start area does not.
    static bool ShowsFor(bool hardcoreModeActive, int regularLevelId, int hardcoreModeMinLevel);

protected:
    void Awake() override;

private:
    void OnGameStart();
};

}  // namespace vorn
