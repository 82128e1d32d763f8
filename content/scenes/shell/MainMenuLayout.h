#pragma once
// The menu overlay of a level, on the 1080 x 1920 reference: the title, the touch-to-start surface with its
// swipe hint and/or the "Level N" play button, the row of round menu buttons (top left, clear of the wallet in
// the top right), and the panel group with the settings panel over a dimmed level.
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vorn {

class MainMenuLayout {
public:
    // Over the HUD and timer, under the wallet (which shows over every panel but settings).
    static constexpr int kSortingOrder = 15;
    static constexpr float kMenuButtonSize = 150;

    // Clip names of the menu's animations.
    static constexpr const char* kBubbleClip = "Bubble";
    static constexpr const char* kPulseClip = "Pulse";
    static constexpr const char* kSwipeClip = "Swipe";

    struct Options {
        bool touchToStart = true;
        bool playButton = false;
    };

    struct Parts {
        eng::Ref<eng::GameObject> canvas;        // holds MainMenuCanvas
        eng::Ref<eng::GameObject> touchToStart;  // null unless asked for
        eng::Ref<eng::GameObject> playButton;    // null unless asked for
        // With the touch-to-start area: the hardcore challenge's entry, holding the regular level's play button.
        eng::Ref<eng::GameObject> hardcoreEntry;
        eng::Ref<eng::GameObject> buttons;       // the menu's button row
        eng::Ref<eng::GameObject> settingsButton;
        eng::Ref<eng::GameObject> panels;        // every panel, over a dimmed level
        eng::Ref<eng::GameObject> settingsPanel;
    };

    static Parts Build(eng::Scene& scene, const Options& options);
};

}  // namespace vorn
