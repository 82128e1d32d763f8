/*
 * Lays out the main menu overlay in code: one canvas with shaded edges, title, start controls, a
 * row of menu buttons and the panels over them. Each helper builds one branch under the canvas
 * root and returns its top object, and the build method collects these for the caller. The order
 * of the helper calls matters, since later siblings are drawn over earlier ones. Small clips made
 * here animate the start hint and the settings button.
 */
#include "content/scenes/shell/MainMenuLayout.h"

#include "content/scenes/shell/MenuIcons.h"
#include "content/prefabs/MenuWidgets.h"
#include "content/scenes/kit/Palette.h"
#include "content/scenes/shell/SettingsPanelLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/ui/menu/MainMenuButton.h"
#include "game/ui/menu/MainMenuCanvas.h"
#include "game/levels/hardcore/HardcoreChallengeCanvas.h"
#include "game/ui/menu/MainMenu_NormalPlay_Button.h"
#include "game/ui/menu/MainMenu_TouchToStartArea.h"

#include <memory>

namespace vorn {
namespace {

using eng::AnimationCurve;
using eng::Color;
using eng::UIProperty;
using eng::Vec2;
using W = MenuWidgets;

// Anchors and pivots as fractions of a rectangle, with y growing upward: {0.5, 1} is the middle of
// the top edge, so offsets from kTop are negative to go down the screen.
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kTop{0.5f, 1};
const Vec2 kBottom{0.5f, 0};

// The start hint sits in the lower third, where the thumb rests; above the play button when there is one.
constexpr float kHintY = 430;
// The hint is 300 high about its centre, so at 640 it ends at 490, clear of the play button's top
// at 330 + 95 = 425. At 430 it would reach down to 280 and overlap the button.
constexpr float kHintAbovePlayY = 640;
constexpr float kPlayButtonY = 330;
constexpr float kSwipeHalfWidth = 240;

// With autoPlay the clip runs by itself, as the start hint needs; without it the clip is only
// attached and waits for a call to play it.
eng::UIAnimation* AddPlayer(eng::GameObject& go, std::shared_ptr<eng::UIClip> clip, bool autoPlay) {
    auto* anim = go.AddComponent<eng::UIAnimation>();
    anim->playAutomatically = autoPlay;
    anim->AddClip(std::move(clip));
    return anim;
}

// A quick swell and settle that draws the eye to a menu button.
std::shared_ptr<eng::UIClip> Bubble() {
    auto clip = std::make_shared<eng::UIClip>(MainMenuLayout::kBubbleClip);
    // The last key is back at 1, so the button keeps its normal size however often the clip is
    // played.
    clip->Scale(AnimationCurve({{0, 1}, {0.12f, 1.18f}, {0.26f, 0.94f}, {0.4f, 1}}));
    return clip;
}

// The "TOUCH TO START" caption breathes so the waiting screen never looks frozen.
std::shared_ptr<eng::UIClip> Pulse() {
    auto clip = std::make_shared<eng::UIClip>(MainMenuLayout::kPulseClip, eng::UIWrapMode::Loop);
    // First and last key are equal, so the loop closes without a jump every 1.4 seconds.
    clip->Scale(AnimationCurve({{0, 1}, {0.7f, 1.07f}, {1.4f, 1}}));
    return clip;
}

// A fingertip sliding along the track: a swipe starts play as well as a tap.
std::shared_ptr<eng::UIClip> Swipe() {
    auto clip = std::make_shared<eng::UIClip>(MainMenuLayout::kSwipeClip, eng::UIWrapMode::PingPong);
    // Ping-pong runs the same curve backwards for the way home: 1.1 seconds across and 1.1 back,
    // slowing at both ends. Only x is animated, so the finger keeps the height it was laid out at.
    clip->Add(UIProperty::PositionX, AnimationCurve::EaseInOut(0, -kSwipeHalfWidth, 1.1f, kSwipeHalfWidth));
    return clip;
}

eng::GameObject* BuildCanvas(eng::Scene& scene) {
    eng::GameObject* root = scene.CreateGameObject("MainMenuCanvas");
    root->AddComponent<eng::CanvasScaler>();
    root->AddComponent<eng::Canvas>()->sortingOrder = MainMenuLayout::kSortingOrder;
    return root;
}

// Dark at the screen's edges, clear over the middle of the level, so white text reads over a bright sky.
void BuildShades(eng::Transform& root) {
    eng::GameObject* top = W::Rect("TopShade", root, kTop, kTop, {0, 0}, {1080, 760});
    // Replaces the fixed 1080 width: the anchors span the parent from 0 to 1 and the width of 0
    // adds nothing to that, so the shade covers any screen width while its height stays 760. The
    // bottom shade does the same with 900.
    eng::RectTransform::Of(*top).Set({0, 1}, {1, 1}, kTop, {0, 0}, {0, 760});
    W::Icon(*top, MenuIcons::Shade(true), Color(0.03f, 0.02f, 0.06f, 0.7f))->preserveAspect = false;
    eng::GameObject* bottom = W::Rect("BottomShade", root, kBottom, kBottom, {0, 0}, {1080, 900});
    eng::RectTransform::Of(*bottom).Set({0, 0}, {1, 0}, kBottom, {0, 0}, {0, 900});
    W::Icon(*bottom, MenuIcons::Shade(false), Color(0.03f, 0.02f, 0.06f, 0.75f))->preserveAspect = false;
}

void BuildTitle(eng::Transform& root) {
    eng::GameObject* title = W::Rect("Title", root, kTop, kTop, {0, -150}, {1000, 560});
    const eng::SpriteHandle masks[] = {MenuIcons::CircleMask(), MenuIcons::TriangleMask(), MenuIcons::SquareMask()};
    for (int i = 0; i < 3; ++i) {
        // The index gives x offsets of -150, 0 and 150; masks 110 wide leave gaps of 40 between
        // them.
        eng::GameObject* mask = W::Rect("Mask", title->transform(), kTop, kCentre, {(i - 1) * 150.0f, -60}, {110, 110});
        W::Icon(*mask, masks[i], Palette::kGuardPink);
    }
    eng::GameObject* name = W::Rect("Name", title->transform(), kTop, kCentre, {0, -250}, {1000, 280});
    eng::Text* label = W::Label(*name, "VORN", 250, eng::TextAnchor::MiddleCenter);
    label->outlineColor = Palette::kGuardPink;
    label->outlineWidth = 12;
    eng::GameObject* tagline = W::Rect("Tagline", title->transform(), kTop, kCentre, {0, -430}, {1000, 80});
    W::Label(*tagline, "KEEP THE RULES. TAKE THE SHOT.", 46, eng::TextAnchor::MiddleCenter, false);
}

// The whole area takes the tap or swipe; the hint, track and finger inside it are only a picture
// of the gesture. The hint's height is passed in because it depends on whether a play button
// stands below.
eng::GameObject* BuildTouchToStart(eng::Transform& root, float hintY) {
    eng::GameObject* area = W::Fill("TouchToStartArea", root);
    area->AddComponent<eng::Image>()->color = Color(0, 0, 0, 0);  // invisible, but it takes the touches
    area->AddComponent<MainMenu_TouchToStartArea>();

    eng::GameObject* hint = W::Rect("Hint", area->transform(), kBottom, kCentre, {0, hintY}, {900, 300});
    eng::GameObject* caption = W::Rect("Caption", hint->transform(), kCentre, kCentre, {0, 70}, {900, 130});
    W::Label(*caption, "TOUCH TO START", 88, eng::TextAnchor::MiddleCenter);
    AddPlayer(*caption, Pulse(), true);

    // The track is 480 + 80 = 560 long, a little more than the 480 the finger's centre travels, so
    // the line shows on past that centre at either end of the swipe.
    eng::GameObject* track = W::Rect("Track", hint->transform(), kCentre, kCentre, {0, -60}, {2 * kSwipeHalfWidth + 80, 14});
    W::Icon(*track, eng::SpriteFactory::Line(256, 10), Color(1, 1, 1, 0.45f))->preserveAspect = false;
    eng::GameObject* finger = W::Rect("Finger", hint->transform(), kCentre, kCentre, {0, -60}, {104, 104});
    W::Icon(*finger, eng::SpriteFactory::Ring(128, 12), Palette::kWhite);
    // A child of the finger's ring, so the one swipe clip carries both.
    eng::GameObject* tip = W::Rect("Tip", finger->transform(), kCentre, kCentre, {0, 0}, {56, 56});
    W::Icon(*tip, eng::SpriteFactory::Circle(64), Color(1, 1, 1, 0.85f));
    AddPlayer(*finger, Swipe(), true);
    return area;
}

// Used twice: for the free-standing play button and inside the hardcore entry panel. The caption
// starts empty, and the label is handed to the button's component as its level text.
eng::GameObject* BuildPlayButton(eng::Transform& root) {
    eng::GameObject* go = W::Rect("NormalPlayButton", root, kBottom, kCentre, {0, kPlayButtonY}, {640, 190});
    eng::Button* button = W::PillButton(*go, Palette::kGuardPink, "", 84);
    // The label is looked up among the children and used at once, so this relies on PillButton
    // making a Text even for an empty caption.
    eng::Text* label = go->GetComponentInChildren<eng::Text>(true);
    eng::RectTransform::Of(label->gameObject()).Stretch({130, 0, 50, 0});  // clear of the play icon
    eng::GameObject* icon = W::Rect("Icon", go->transform(), {0, 0.5f}, kCentre, {110, 0}, {96, 96});
    W::Icon(*icon, MenuIcons::Play(), Palette::kWhite);
    auto* play = go->AddComponent<MainMenu_NormalPlay_Button>();
    play->currentLevelText = label;
    play->button = button;
    return go;
}

// Where the touch-to-start area gives way to the hardcore challenge, its entry panel starts the regular level.
eng::GameObject* BuildHardcoreEntry(eng::Transform& root) {
    eng::GameObject* panel = W::Fill("HardcoreChallengeCanvas", root);
    eng::GameObject* play = BuildPlayButton(panel->transform());
    // The panel gets its own play button through this field; that button is not the one returned
    // as playButton, so with both options on the menu holds two.
    panel->AddComponent<HardcoreChallengeCanvas>()->storyModeButton = &eng::RectTransform::Of(*play);
    return panel;
}

eng::GameObject* BuildButtonRow(eng::Transform& root, MainMenuLayout::Parts& parts) {
    constexpr float kSize = MainMenuLayout::kMenuButtonSize;
    // Hung from the top left corner, with room for four buttons at a pitch of the button size plus
    // 30.
    eng::GameObject* row = W::Rect("MenuButtons", root, {0, 1}, {0, 1}, {40, -48}, {4 * (kSize + 30), kSize});
    // Only Settings has a panel so far; the others join this row with their screens.
    eng::GameObject* settings = W::Rect("SettingsButton", row->transform(), {0, 0.5f}, kCentre, {kSize / 2, 0},
                                        {kSize, kSize});
    W::RoundButton(*settings, kSize, MenuIcons::Gear());
    AddPlayer(*settings, Bubble(), false);
    settings->AddComponent<MainMenuButton>()->panelType = PanelType::Settings;
    parts.settingsButton = settings;
    return row;
}

eng::GameObject* BuildPanels(eng::Transform& root, MainMenuLayout::Parts& parts) {
    eng::GameObject* panels = W::Fill("Panels", root);
    // Made before the settings panel so that it lies behind it, and under the same parent, so it
    // is shown and hidden together with the panels.
    eng::GameObject* dim = W::Fill("Dim", panels->transform());
    dim->AddComponent<eng::Image>()->color = Color(0.02f, 0.01f, 0.04f, 0.62f);  // takes touches: play waits
    parts.settingsPanel = SettingsPanelLayout::Build(panels->transform());
    return panels;
}

}  // namespace

// Touch-to-start brings the hardcore entry with it, while the play button is a separate choice
// that also moves the hint up.
MainMenuLayout::Parts MainMenuLayout::Build(eng::Scene& scene, const Options& options) {
    Parts parts;
    eng::GameObject* root = BuildCanvas(scene);
    parts.canvas = root;
    BuildShades(root->transform());
    // Hierarchy order is drawing order: the start surface lies under every control that takes a touch.
    if (options.touchToStart) {
        parts.touchToStart = BuildTouchToStart(root->transform(), options.playButton ? kHintAbovePlayY : kHintY);
    }
    BuildTitle(root->transform());
    if (options.playButton) parts.playButton = BuildPlayButton(root->transform());
    // Added after the title and the start surface, so the entry panel is drawn over both when it
    // shows.
    if (options.touchToStart) parts.hardcoreEntry = BuildHardcoreEntry(root->transform());
    parts.buttons = BuildButtonRow(root->transform(), parts);
    parts.panels = BuildPanels(root->transform(), parts);

    // The menu component gets the two parents it works with, the button row and the panels; both
    // must be set before it wakes.
    auto* menu = root->AddComponent<MainMenuCanvas>();
    menu->parent_buttons = parts.buttons;
    menu->parent_panels = parts.panels;
    return parts;
}

}  // namespace vorn
