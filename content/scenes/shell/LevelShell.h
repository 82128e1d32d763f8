#pragma once
// What every level scene has around its own content: the bus (the scene's EventManager), the screen-ratio
// measure, the menu overlay, the wallet, the in-play canvases (HUD and timer, hidden until play starts), an
// slot on a canvas holding the screens after a level (result, skin progress, bonus offer, rating prompt), and the
// music and interface sound players. A level
// builder calls Build first, so the bus exists before anything registers on it, then adds its own content.
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vorn {

struct LevelShellOptions {
    bool touchToStart = true;  // the full-screen tap or swipe surface
    bool playButton = false;   // the "Level N" button
    bool timer = true;
    bool hud = true;
    // The result, skin-progress, offer and rating screens; a level with a reward screen of its own goes without.
    bool resultScreens = true;
};

struct LevelShellParts {
    eng::Ref<eng::GameObject> eventManager;
    eng::Ref<eng::GameObject> canvasRatio;
    eng::Ref<eng::GameObject> menuCanvas;      // MainMenuCanvas: title, start controls, menu buttons, panels
    eng::Ref<eng::GameObject> touchToStart;    // null unless asked for
    eng::Ref<eng::GameObject> playButton;      // null unless asked for
    eng::Ref<eng::GameObject> hardcoreEntry;   // with touchToStart: shown where it is not, with its play button
    eng::Ref<eng::GameObject> menuButtons;     // the row of round menu buttons
    eng::Ref<eng::GameObject> settingsButton;
    eng::Ref<eng::GameObject> panels;
    eng::Ref<eng::GameObject> settingsPanel;
    eng::Ref<eng::GameObject> wallet;          // MoneyCanvas
    eng::Ref<eng::GameObject> inGame;          // CanvasParent: add the level's own in-play canvases here
    eng::Ref<eng::GameObject> hud;             // null unless asked for
    eng::Ref<eng::GameObject> timerText;       // null unless asked for
    eng::Ref<eng::GameObject> music;           // MusicManager
    eng::Ref<eng::GameObject> sfx;             // SFXManager (the timer's tick)
    eng::Ref<eng::GameObject> uiAudio;         // UIAudioPlayer
    eng::Ref<eng::GameObject> resultCanvas;
    eng::Ref<eng::GameObject> resultSlot;      // filling the result canvas; the screens below in drawing order
    eng::Ref<eng::GameObject> levelComplete;   // LevelComplete; these four are null unless asked for
    eng::Ref<eng::GameObject> skinProgress;    // SkinProgressCanvas
    eng::Ref<eng::GameObject> gameOffer;       // GameOfferCanvas
    eng::Ref<eng::GameObject> ratingPopup;     // RatingPopup, over the others
};

class LevelShell {
public:
    // Over the menu (so the rating prompt covers it), under the wallet, so coins paid on the result fly into a
    // wallet that is on top.
    static constexpr int kResultSortingOrder = 16;
    static constexpr const char* kResultSlotName = "ResultSlot";

    // Call it from a scene builder: the components read what the builder wires only when they wake, at the end
    // of the build. Needs the shell's templates registered (AllPrefabs::Register); a missing one is logged and
    // left out.
    static LevelShellParts Build(eng::Scene& scene, const LevelShellOptions& options);
};

}  // namespace vorn
