/*
 * Builds a banner strip from engine UI objects and ties the screen's bottom inset to whether that
 * strip is active. The constructor makes the whole tree once and leaves it inactive, so showing
 * and hiding only switch the root object. Both then go through Refresh, which works the inset out
 * afresh from the root's state and the current screen width. The root is held by a Ref and checked
 * before use, because the engine object can be gone while this one still lives.
 */
#include "sdk/mediation/HouseBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace sdk {
namespace {

using eng::Vec2;

// Places text by its left edge: x and width are in the strip's 320-unit space, and the zero height
// with anchors from bottom to top takes the strip's full height. The longer line starts at 130 and
// is 185 wide, so it ends at 315, just inside the strip.
eng::Text* StripLabel(eng::GameObject& strip, const char* text, float x, float width, float size, eng::Color color,
                      bool bold) {
    auto* label = eng::GameObject::Create("Label", &strip.transform())->AddComponent<eng::Text>();
    eng::RectTransform::Of(label->gameObject()).Set({0, 0}, {0, 1}, {0, 0.5f}, {x, 0}, {width, 0});
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = eng::TextAnchor::MiddleLeft;
    label->wrap = false;
    // Leaves taps to the strip image behind the text.
    label->raycastTarget = false;
    if (bold) label->font = eng::Font::kBold;
    return label;
}

}  // namespace

HouseBanner::HouseBanner() {
    eng::GameObject* root = eng::GameObject::Create("AdBanner");
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->referenceResolution = {kWidth, kHeight};
    scaler->matchWidthOrHeight = 0;  // the width decides: the strip spans the screen
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The inset comes from this banner, so a canvas that obeyed it would be pushed up by its own
    // height.
    canvas->ignoreScreenInsets = true;
    eng::KeepAlive(root);
    root_ = eng::Ref<eng::GameObject>(root);

    auto* strip = eng::GameObject::Create("Strip", &root->transform())->AddComponent<eng::Image>();
    eng::RectTransform::Of(strip->gameObject()).Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kHeight});
    strip->color = eng::Color(0.08f, 0.08f, 0.11f, 1);  // a raycast target: taps on the banner stay on it

    auto* icon = eng::GameObject::Create("Icon", &strip->transform())->AddComponent<eng::Image>();
    eng::RectTransform::Of(icon->gameObject()).Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {25, 0}, {38, 38});
    icon->sprite = eng::SpriteFactory::Crosshair(64, 4, 10);
    icon->color = eng::Color(0.92f, 0.18f, 0.36f, 1);
    icon->raycastTarget = false;
    StripLabel(strip->gameObject(), "VORN", 52, 80, 22, eng::Color(0.92f, 0.18f, 0.36f, 1), true);
    StripLabel(strip->gameObject(), "Take your post. Play free", 130, 185, 13, eng::Color(0.9f, 0.9f, 0.92f, 1), false);
    // Stays inactive until Show; the inset is not touched here.
    root->SetActive(false);
}

HouseBanner::~HouseBanner() {
    if (eng::GameObject* root = root_.get()) {
        eng::Screen::SetBottomInset(0);
        eng::Destroy(root);
    }
}

void HouseBanner::Show() {
    if (eng::GameObject* root = root_.get()) root->SetActive(true);
    // Must follow the switch, because Refresh reads the new active state.
    Refresh();
}

void HouseBanner::Hide() {
    if (eng::GameObject* root = root_.get()) root->SetActive(false);
    Refresh();
}

// A root that no longer exists counts as hidden, so Refresh then gives an inset of 0.
bool HouseBanner::shown() const {
    const eng::GameObject* root = root_.get();
    return root != nullptr && root->activeSelf();
}

void HouseBanner::Refresh() const { eng::Screen::SetBottomInset(shown() ? HeightPixels() : 0); }

eng::GameObject* HouseBanner::object() const { return root_.get(); }

int HouseBanner::HeightPixels() {
    // Scales by width alone, as the canvas does, and rounds to the nearest pixel: a screen 1080
    // wide gives 50 * 1080 / 320 = 168.75, so 169.
    return static_cast<int>(std::lround(kHeight * static_cast<float>(eng::Screen::width()) / kWidth));
}

}  // namespace sdk
