/*
 * Builds the canvas that teaches the two gestures, as two groups of images, looping clips and a
 * caption, each with a game component on its root. The hand is not a loaded picture: it is
 * rasterised from distance functions and kept in the sprite library under a name. Both hints fetch
 * it by that name, so Register has to run before Build. Images and captions are created with
 * raycastTarget off, and anything added here must do the same or it would block the gesture being
 * taught.
 */
#include "content/scenes/tutorial/TutorialHints.h"

#include "content/scenes/kit/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"
#include "game/levels/tutorial/DragToAimParent.h"
#include "game/levels/tutorial/ReleaseToFireParent.h"
#include "game/levels/tutorial/TutorialCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::AnimationCurve;
using eng::Color;
using eng::Vec2;

const Color kHandColor{1, 1, 1, 0.95f};
const Color kArrowColor{1, 1, 1, 0.55f};
// The praise words' yellow: the ring is where the shot goes.
const Color kRingColor{eng::Vec3(Palette::kActionYellow), 0.9f};
// The hints sit in the lower half, clear of the crosshair in the middle where the player looks.
constexpr float kHintCentreY = -420;
// Matches the raster size in HandSprite, so one texture pixel covers one reference unit. Change
// both together.
constexpr Vec2 kHandSize{200, 240};
constexpr float kSlideReach = 190;      // reference units either side of the centre
constexpr float kSlideSeconds = 1.1f;   // one sweep from side to side
constexpr float kLiftSeconds = 1.0f;

// Signed distance from p to a thick line from a to b: negative inside, zero on the edge. Clamping
// t keeps the nearest point on the segment, which rounds the ends. For the index finger, p = (86,
// 220) gives t = 1, a distance of 8 to (86, 212), and 8 - 17 = -9, so it is inside. a and b must
// differ, or the division is by zero.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - radius;
}

// Signed distance to a box whose half size includes its rounded corners: the box is shrunk by the
// radius, measured, and grown back. The length covers points outside the shrunk box, the min term
// those inside it. At the palm's centre q is (-26, -30), so the result is 0 - 26 - 26 = -52, the
// distance to the nearest side.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A hand pointing up, index finger out: the fingertip (top centre) is the touch point.
eng::SpriteHandle HandSprite() {
    constexpr int w = 200, h = 240;
    auto texture = eng::SpriteFactory::Rasterize(w, h, [](Vec2 p) {
        const float palm = RoundedBox(p, {108, 70}, {52, 56}, 26);
        const float index = Capsule(p, {86, 110}, {86, 212}, 17);
        const float thumb = Capsule(p, {56, 84}, {26, 130}, 16);
        const float knuckles = Capsule(p, {112, 118}, {150, 118}, 16);
        // Taking the smallest distance joins the four shapes into one outline.
        return std::min({palm, index, thumb, knuckles});
    });
    return eng::Sprite::FromTexture(TutorialHints::kHandSprite, texture);
}

eng::GameObject* UiChild(const std::string& name, eng::Transform& parent, Vec2 position, Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    eng::RectTransform::Of(*go).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return go;
}

eng::Image* AddImage(eng::GameObject& go, eng::SpriteHandle sprite, const Color& color) {
    auto* image = go.AddComponent<eng::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

void AddCaption(eng::Transform& group, const char* text) {
    eng::GameObject* go = UiChild("Caption", group, {0, -190}, {900, 110});
    auto* label = go->AddComponent<eng::Text>();
    label->text = text;
    label->font = eng::Font::kBold;
    label->fontSize = 84;
    label->wrap = false;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->outline = true;
    label->outlineColor = Palette::kInk;
    label->outlineWidth = 5;
    label->raycastTarget = false;
}

// Repeating comes from the clip's own wrap mode; a clip made to play once would not loop by
// passing through here.
eng::UIAnimation* Loop(eng::GameObject& go, eng::UIClipHandle clip) {
    auto* anim = go.AddComponent<eng::UIAnimation>();
    anim->AddClip(std::move(clip));
    anim->playAutomatically = true;  // starts each time the hint shows
    return anim;
}

eng::GameObject* Group(const char* name, eng::Transform& canvas) {
    eng::GameObject* go = eng::GameObject::Create(name, &canvas);
    eng::RectTransform::Of(*go).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kHintCentreY}, {1000, 500});
    return go;
}

// The finger sweeps from side to side over a double arrow, as a drag does.
void BuildDragHint(eng::Transform& canvas) {
    eng::GameObject* group = Group(TutorialHints::kDragHintName, canvas);
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject* arrow = UiChild(side < 0 ? "ArrowLeft" : "ArrowRight", group->transform(),
                                         {side * 150, 30}, {150, 70});
        if (side < 0) arrow->transform().SetLocalEulerAngles({0, 0, 180});
        AddImage(*arrow, eng::SpriteFactory::Arrow(150, 70), kArrowColor);
    }
    eng::GameObject* hand = UiChild("Hand", group->transform(), {0, 0}, kHandSize);
    AddImage(*hand, eng::SpriteLibrary::Get(TutorialHints::kHandSprite), kHandColor);
    // Ping-pong plays the sweep forwards, then backwards, so one curve serves both directions and
    // a full cycle takes 2.2 seconds. The clip drives X alone and leaves the height as placed.
    auto slide = std::make_shared<eng::UIClip>(TutorialHints::kDragClip, eng::UIWrapMode::PingPong);
    slide->Add(eng::UIProperty::PositionX, AnimationCurve::EaseInOut(0, -kSlideReach, kSlideSeconds, kSlideReach));
    Loop(*hand, slide);
    AddCaption(group->transform(), "DRAG TO AIM");
    group->AddComponent<DragToAimParent>();
}

// A ring pulses where the finger rests, and the hand lifts off it: let go and the shot goes.
void BuildReleaseHint(eng::Transform& canvas) {
    eng::GameObject* group = Group(TutorialHints::kReleaseHintName, canvas);
    eng::GameObject* ring = UiChild("Ring", group->transform(), {0, 60}, {220, 220});
    AddImage(*ring, eng::SpriteLibrary::Get("Hint_ReleaseToFire"), kRingColor);
    auto pulse = std::make_shared<eng::UIClip>("Pulse", eng::UIWrapMode::Loop);
    pulse->Scale(AnimationCurve({{0, 0.8f}, {kLiftSeconds * 0.5f, 1.1f}, {kLiftSeconds, 0.8f}}));
    Loop(*ring, pulse);

    // The fingertip's centre, (86, 212) in the sprite, lies 14 left of and 92 above the middle.
    // With the hand at (22, -20) it lands on (8, 72), close to the ring's centre at (0, 60).
    eng::GameObject* hand = UiChild("Hand", group->transform(), {22, -20}, kHandSize);
    AddImage(*hand, eng::SpriteLibrary::Get(TutorialHints::kHandSprite), kHandColor);
    auto lift = std::make_shared<eng::UIClip>(TutorialHints::kReleaseClip, eng::UIWrapMode::Loop);
    // The hand rests for 0.4 seconds, then rises 80 units while the next curve fades it out, so
    // its drop back to the start is not seen. The first key repeats the Y the hand was placed at,
    // and the length equals the ring's pulse, which keeps the two in step.
    lift->Add(eng::UIProperty::PositionY, AnimationCurve({{0, -20}, {kLiftSeconds * 0.4f, -20}, {kLiftSeconds, 60}}));
    lift->Add(eng::UIProperty::Alpha, AnimationCurve({{0, 1}, {kLiftSeconds * 0.4f, 1}, {kLiftSeconds, 0}}));
    Loop(*hand, lift);
    AddCaption(group->transform(), "RELEASE TO FIRE");
    group->AddComponent<ReleaseToFireParent>();
}

}  // namespace

void TutorialHints::Register() {
    // The function is passed uncalled, so the library decides when the hand is drawn. The Has
    // check is what makes a repeated call harmless.
    if (!eng::SpriteLibrary::Has(kHandSprite)) eng::SpriteLibrary::Register(kHandSprite, HandSprite);
}

eng::GameObject* TutorialHints::Build(eng::Transform* parent) {
    eng::GameObject* canvas = eng::GameObject::Create(kCanvasName, parent);
    canvas->AddComponent<eng::CanvasScaler>();
    canvas->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
    canvas->AddComponent<TutorialCanvas>();
    BuildDragHint(canvas->transform());
    BuildReleaseHint(canvas->transform());
    return canvas;
}

}  // namespace vorn
