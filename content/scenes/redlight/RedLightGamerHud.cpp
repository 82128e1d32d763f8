/*
 * Builds the contestant's overlay as one tree of UI objects under a single canvas. Each piece has
 * its own function, which makes the rectangles and images, hands the ones that change to the game
 * component that drives them, and returns that component. RedLightGamerHud::Build calls these
 * functions in turn and gathers the results. The thumb's ring and the hint above it are placed
 * from the same anchor, so moving kThumbAnchor moves both.
 */
#include "content/scenes/redlight/RedLightGamerHud.h"

#include "content/prefabs/MenuWidgets.h"
#include "content/scenes/kit/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/levels/redlight/LightBar.h"
#include "game/levels/redlight/LightStateText.h"
#include "game/levels/redlight/TouchToMoveAnim.h"
#include "game/levels/redlight/TouchToMoveIndicator.h"

#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::AnimationCurve;
using eng::Color;
using eng::Vec2;

const Vec2 kTopCentre{0.5f, 1};
const Vec2 kCentre{0.5f, 0.5f};
// Under the timer (which sits 40 units down, 130 tall), the width of a thumb's sweep.
constexpr Vec2 kBarAt{0, -195};
constexpr Vec2 kBarSize{760, 46};
// Taken off every side, so the coloured strip inside the 760 by 46 bar is 748 by 34 and the panel
// shows round it as a frame.
constexpr float kBarBorder = 6;
// Used for the words as well as the bar, so both signals keep the same two colours.
constexpr Color kGreenLight{0.18f, 0.78f, 0.35f, 0.95f};
constexpr Color kRedLight{0.9f, 0.12f, 0.18f, 1};
// The words across the screen, a third of the way down.
constexpr Vec2 kWordsAnchor{0.5f, 0.68f};
constexpr float kWordsSize = 120;
// The hint above the thumb's ring, and the ring itself.
constexpr float kHintAbove = 250;
constexpr float kHintSprite = 200;
constexpr float kRingSize = 230;
// One way only: the hint's clip plays there and back, so a full breath takes 1.8 seconds.
constexpr float kPulseSeconds = 0.9f;

eng::Image* AddImage(eng::GameObject& go, eng::SpriteHandle sprite, const Color& color) {
    auto* image = go.AddComponent<eng::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    // The canvas lies above the joystick's touch surface, so an image that took raycasts would
    // catch the press first.
    image->raycastTarget = false;
    return image;
}

eng::UIAnimation* AddAnimation(eng::GameObject& go, eng::UIClipHandle clip) {
    auto* anim = go.AddComponent<eng::UIAnimation>();
    // The wrap mode has to be read before the clip is moved from on the next line. A clip that
    // plays once is left for code to start.
    anim->playAutomatically = clip->wrapMode() != eng::UIWrapMode::Once;  // a looping hint runs whenever shown
    anim->AddClip(std::move(clip));
    return anim;
}

// A kick of the bar at each change of the light.
eng::UIClipHandle BarPulse() {
    auto clip = std::make_shared<eng::UIClip>(RedLightGamerHud::kBarClip);
    // Jumps straight to 1.12 and settles in 0.3 seconds. The last key is 1, so the bar comes to
    // rest at its laid-out size.
    clip->Scale(AnimationCurve({{0, 1.12f}, {0.3f, 1}}));
    return clip;
}

// The hint breathes, so it reads as something to do.
eng::UIClipHandle HintPulse() {
    auto clip = std::make_shared<eng::UIClip>(RedLightGamerHud::kHintClip, eng::UIWrapMode::PingPong);
    clip->Scale(AnimationCurve::EaseInOut(0, 1, kPulseSeconds, 1.12f));
    clip->Add(eng::UIProperty::Alpha, AnimationCurve::EaseInOut(0, 0.75f, kPulseSeconds, 1));
    return clip;
}

// The bar is two strips, one over the other: green at full width below, red above it uncovering or
// hiding it through its fill amount. LightBar gets the red image and the animation; the green one
// never changes after this.
LightBar* BuildBar(eng::Transform& canvas) {
    eng::GameObject* bar = MenuWidgets::Rect("LightBar", canvas, kTopCentre, kTopCentre, kBarAt, kBarSize);
    MenuWidgets::Panel(*bar, Palette::kHudGlass, kBarSize.y / 2);
    eng::GameObject* green =
        MenuWidgets::Rect("Green", bar->transform(), kCentre, kCentre, Vec2(0), kBarSize - Vec2(2 * kBarBorder));
    AddImage(*green, nullptr, kGreenLight);
    // A child of the green strip and stretched over it, so the two stay aligned whatever the bar's
    // size.
    eng::GameObject* red = MenuWidgets::Fill("Red", green->transform());
    eng::Image* fill = AddImage(*red, nullptr, kRedLight);
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillOrigin = eng::Image::OriginLeft;
    // Starts all green. The fill grows from the left: at 0.25, red would cover the first 187 of
    // the 748 units.
    fill->fillAmount = 0;
    auto* lightBar = bar->AddComponent<LightBar>();
    lightBar->redBar = fill;
    lightBar->anim = AddAnimation(*bar, BarPulse());
    return lightBar;
}

// Both labels are placed on the same spot and would overprint if shown together. Nothing here
// hides either one; LightStateText is given both.
eng::Text* Words(eng::Transform& parent, const char* name, const char* text, const Color& color) {
    eng::GameObject* go = MenuWidgets::Rect(name, parent, kWordsAnchor, kCentre, Vec2(0), {1000, 160});
    eng::Text* label = MenuWidgets::Label(*go, text, kWordsSize, eng::TextAnchor::MiddleCenter);
    label->color = color;
    return label;
}

LightStateText* BuildWords(eng::Transform& canvas) {
    eng::GameObject* holder = MenuWidgets::Fill("LightStateText", canvas);
    auto* words = holder->AddComponent<LightStateText>();
    words->greenText = Words(holder->transform(), "GreenText", "GREEN LIGHT", kGreenLight);
    words->redText = Words(holder->transform(), "RedText", "RED LIGHT", kRedLight);
    return words;
}

// The hint's box is 300 tall and centred 250 above the thumb's point, so it spans 100 to 400 units
// above it. The finger takes the top 200 and the words the bottom 90, which leaves 10 between
// them. The animation sits on the box itself, so both pulse together.
TouchToMoveAnim* BuildHint(eng::Transform& canvas) {
    const Vec2 at = RedLightGamerHud::kThumbAnchor;
    eng::GameObject* hint = MenuWidgets::Rect("TouchToMove", canvas, at, kCentre, {0, kHintAbove}, {700, 300});
    eng::GameObject* finger =
        MenuWidgets::Rect("Finger", hint->transform(), kTopCentre, kTopCentre, Vec2(0), Vec2(kHintSprite));
    AddImage(*finger, eng::SpriteLibrary::Get("Hint_DragToAim"), Color(1, 1, 1, 0.9f));
    eng::GameObject* words = MenuWidgets::Rect("Words", hint->transform(), {0.5f, 0}, {0.5f, 0}, Vec2(0), {700, 90});
    MenuWidgets::Label(*words, "TOUCH TO MOVE", 64, eng::TextAnchor::MiddleCenter);
    AddAnimation(*hint, HintPulse());
    return hint->AddComponent<TouchToMoveAnim>();
}

TouchToMoveIndicator* BuildRing(eng::Transform& canvas) {
    const Vec2 at = RedLightGamerHud::kThumbAnchor;
    eng::GameObject* ring = MenuWidgets::Rect("ThumbRing", canvas, at, kCentre, Vec2(0), Vec2(kRingSize));
    AddImage(*ring, eng::SpriteFactory::Ring(256, 14), Color(1, 1, 1, 0.7f));
    eng::GameObject* arrow = MenuWidgets::Rect("Up", ring->transform(), kCentre, kCentre, Vec2(0), {70, 60});
    AddImage(*arrow, eng::SpriteFactory::Triangle(70, 60), Color(1, 1, 1, 0.8f));
    return ring->AddComponent<TouchToMoveIndicator>();
}

}  // namespace

// The parent may be null, as the contestant's scene passes when its shell has no in-game object.
// The returned pointers refer to objects in the scene's tree, and the parts own none of them.
RedLightGamerHudParts RedLightGamerHud::Build(eng::Transform* parent) {
    RedLightGamerHudParts parts;
    eng::GameObject* canvas = eng::GameObject::Create(kName, parent);
    canvas->AddComponent<eng::CanvasScaler>();
    canvas->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
    parts.canvas = canvas;
    eng::Transform& t = canvas->transform();
    parts.lightBar = BuildBar(t);
    parts.lightStateText = BuildWords(t);
    parts.touchToMove = BuildHint(t);
    parts.indicator = BuildRing(t);
    return parts;
}

}  // namespace vorn
