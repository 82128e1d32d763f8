/*
 * Builds a full-screen advert from UI objects created in code and lets its owner steer it. The
 * constructor makes the whole tree and keeps handles to the root, the countdown and the close
 * button; the destructor destroys the root. No time is measured here: the owner passes in the
 * seconds left, announces the end, decides when the close button shows and polls for taps on it.
 * The handles are checked at each use, so calls made after the objects have gone do nothing.
 */
#include "sdk/mediation/AdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace sdk {
namespace {

using eng::Vec2;

const eng::Color kBackdrop{0.05f, 0.05f, 0.08f, 1};
const eng::Color kAccent{0.92f, 0.18f, 0.36f, 1};
const eng::Color kPale{0.9f, 0.9f, 0.92f, 1};

// A child placed by anchors (fractions of the screen) with a size in reference units.
template <class T>
T* Place(eng::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent.transform());
    T* c = go->AddComponent<T>();
    // Both anchors are the same point, so the size stays fixed instead of stretching with the
    // parent; the pivot is the element's centre.
    eng::RectTransform::Of(*go).Set(anchor, anchor, {0.5f, 0.5f}, {0, 0}, size);
    return c;
}

eng::Text* Label(eng::GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
                 float fontSize, eng::Color color, bool bold = false) {
    auto* label = Place<eng::Text>(parent, name, anchor, size);
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = eng::TextAnchor::MiddleCenter;
    // Text does not catch taps. The cross on the close button relies on this: a tap on it reaches
    // the circle underneath.
    label->raycastTarget = false;
    if (bold) label->font = eng::Font::kBold;
    return label;
}

eng::Image* Picture(eng::GameObject& parent, const std::string& name, eng::SpriteHandle sprite, Vec2 anchor, float side,
                    eng::Color color) {
    auto* image = Place<eng::Image>(parent, name, anchor, {side, side});
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

const char* CopyLine(AdKind kind) {
    return kind == AdKind::RewardedVideo ? "Watch the field. Earn your reward."
                                         : "The contest never sleeps. Take your post.";
}

}  // namespace

AdOverlay::AdOverlay(AdKind kind) : kind_(kind) {
    eng::GameObject* root = eng::GameObject::Create("AdOverlay");
    // 0.5 weighs screen width and height equally when scaling.
    root->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->ignoreScreenInsets = true;
    eng::KeepAlive(root);
    root_ = eng::Ref<eng::GameObject>(root);

    // The backdrop is a raycast target: taps meant for the game behind stop here.
    auto* backdrop = eng::GameObject::Create("Backdrop", &root->transform())->AddComponent<eng::Image>();
    eng::RectTransform::Of(backdrop->gameObject()).Stretch();
    backdrop->color = kBackdrop;

    Label(*root, "Tag", "Advert", {0.1f, 0.95f}, {200, 60}, 34, kPale);
    Label(*root, "Title", "VORN", {0.5f, 0.76f}, {900, 220}, 190, kAccent, true);
    Label(*root, "Copy", CopyLine(kind), {0.5f, 0.66f}, {960, 140}, 50, kPale);
    Picture(*root, "Ring", eng::SpriteFactory::Ring(256, 10), {0.5f, 0.42f}, 560, kAccent);
    Picture(*root, "Reticle", eng::SpriteFactory::Crosshair(256, 6, 40), {0.5f, 0.42f}, 420, kPale);
    Label(*root, "Play", "Play now, free", {0.5f, 0.22f}, {800, 90}, 56, kAccent, true);
    countdown_ = eng::Ref<eng::Text>(Label(*root, "Countdown", "", {0.5f, 0.13f}, {900, 90}, 52, kPale));

    auto* closeImage = Picture(*root, "Close", eng::SpriteFactory::Circle(128), {0.9f, 0.94f}, 130,
                               eng::Color(0.25f, 0.25f, 0.3f, 1));
    // Picture turns this off for decoration, but the button needs its image to receive taps.
    closeImage->raycastTarget = true;
    auto* close = closeImage->gameObject().AddComponent<eng::Button>();
    Label(closeImage->gameObject(), "Cross", "\u2715", {0.5f, 0.5f}, {130, 130}, 70, kPale, true);
    // The handler captures the counter's pointer, not the overlay itself, and only counts;
    // TakeCloseTap picks the taps up later.
    close->onClick.Add([taps = closeTaps_] { ++*taps; });
    close_ = eng::Ref<eng::Button>(close);
}

AdOverlay::~AdOverlay() {
    if (eng::GameObject* root = root_.get()) eng::Destroy(root);
}

void AdOverlay::ShowSecondsLeft(double seconds) {
    eng::Text* text = countdown_.get();
    if (text == nullptr) return;
    // Rounds up, so 4.2 shows 5 and 0 appears only when the time is over. The tiny subtraction
    // absorbs floating-point noise: 3.0000000001 shows 3 rather than 4. Negative input shows 0.
    const int whole = static_cast<int>(std::ceil(std::max(0.0, seconds) - 1e-9));
    text->text = kind_ == AdKind::RewardedVideo ? fmt::format("Reward in {}", whole) : fmt::format("{}", whole);
}

void AdOverlay::ShowFinished() {
    // Other kinds have no reward to announce, so their countdown is cleared.
    if (eng::Text* text = countdown_.get()) text->text = kind_ == AdKind::RewardedVideo ? "Reward earned" : "";
}

// The constructor does not hide the button; an owner that wants it to appear later passes false
// first.
void AdOverlay::SetCloseShown(bool shown) {
    if (eng::Button* close = close_.get()) close->gameObject().SetActive(shown);
}

bool AdOverlay::TakeCloseTap() {
    // Reading clears the count, so several taps between two calls are reported as one, and a tap
    // waits until it is asked for.
    const bool tapped = *closeTaps_ > 0;
    *closeTaps_ = 0;
    return tapped;
}

eng::GameObject* AdOverlay::object() const { return root_.get(); }
eng::Text* AdOverlay::countdownText() const { return countdown_.get(); }

eng::Button* AdOverlay::closeButton() const {
    eng::Button* close = close_.get();
    // Null as well while the button or a parent is inactive, so a non-null result is a button
    // currently shown.
    return close != nullptr && close->gameObject().activeInHierarchy() ? close : nullptr;
}

}  // namespace sdk
