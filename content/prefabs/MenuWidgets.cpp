/*
 * Lays out and dresses the menu's UI objects. Rect and Fill create a placed object; Label, Panel
 * and Icon add one graphic to an object the caller already has, and the two button builders
 * combine these. The three graphic helpers switch touch off, so a button needs a graphic of its
 * own that takes it: the disc in RoundButton, the body in PillButton.
 */
#include "content/prefabs/MenuWidgets.h"

#include "content/scenes/kit/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace vorn {

using eng::Color;
using eng::Vec2;

namespace {

constexpr int kRoundTexture = 256;  // the ring and disc of round buttons, drawn at up to ~160 units
// In the units the button is laid out in, not in texture pixels; RoundButton converts it.
constexpr float kRingWidth = 14;

}  // namespace

eng::GameObject* MenuWidgets::Rect(const std::string& name, eng::Transform& parent, Vec2 anchor, Vec2 pivot,
                                   Vec2 position, Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    // Both anchor corners are the same point, so the rectangle keeps its size when the parent's
    // size changes.
    eng::RectTransform::Of(*go).Set(anchor, anchor, pivot, position, size);
    return go;
}

eng::GameObject* MenuWidgets::Fill(const std::string& name, eng::Transform& parent) {
    eng::GameObject* go = eng::GameObject::Create(name, &parent);
    eng::RectTransform::Of(*go).Stretch();
    return go;
}

eng::Text* MenuWidgets::Label(eng::GameObject& go, const std::string& text, float size, eng::TextAnchor alignment,
                              bool bold) {
    auto* label = go.AddComponent<eng::Text>();
    label->text = text;
    label->font = bold ? eng::Font::kBold : eng::Font::kRegular;
    label->fontSize = size;
    label->alignment = alignment;
    label->wrap = false;
    label->color = Palette::kWhite;
    label->outline = true;
    label->outlineColor = Palette::kInk;
    // 4% of the font size but at least 2: size 100 gets 4, while size 40 would get 1.6 and is
    // raised to 2.
    label->outlineWidth = std::max(2.0f, size * 0.04f);
    label->raycastTarget = false;
    return label;
}

eng::Image* MenuWidgets::Panel(eng::GameObject& go, const Color& color, float radius) {
    // Room for two corners and 8 pixels between them for slicing to stretch: radius 36 gives a
    // texture of 80.
    const int texture = static_cast<int>(radius * 2 + 8);
    auto* image = go.AddComponent<eng::Image>();
    image->sprite = eng::SpriteFactory::RoundedRect(texture, texture, radius);
    image->type = eng::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

eng::Image* MenuWidgets::Icon(eng::GameObject& go, eng::SpriteHandle sprite, const Color& color) {
    auto* image = go.AddComponent<eng::Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The diameter sizes only the ring's line and the icon. The object itself must already have that
// size, and the diameter must not be zero, since it is divided by.
eng::Button* MenuWidgets::RoundButton(eng::GameObject& go, float diameter, eng::SpriteHandle icon) {
    auto* disc = go.AddComponent<eng::Image>();
    disc->sprite = eng::SpriteFactory::Circle(kRoundTexture);
    disc->color = Palette::kGlass;
    eng::GameObject* ring = Fill("Ring", go.transform());
    // Scales the line width to the texture: at diameter 160 it is 14 * 256 / 160 = 22.4 pixels,
    // which is 14 units again once drawn.
    Icon(*ring, eng::SpriteFactory::Ring(kRoundTexture, kRingWidth * kRoundTexture / diameter), Palette::kGuardPink);
    eng::GameObject* glyph = Rect("Icon", go.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Vec2(diameter * 0.58f));
    Icon(*glyph, std::move(icon), Palette::kWhite);
    auto* button = go.AddComponent<eng::Button>();
    button->targetGraphic = disc;
    return button;
}

eng::Button* MenuWidgets::PillButton(eng::GameObject& go, const Color& color, const std::string& text,
                                     float textSize) {
    eng::RectTransform& rt = eng::RectTransform::Of(go);
    // Half the height rounds the ends fully, up to 80: height 120 gives 60, height 200 gives 80.
    // The height is read here, so the rectangle must be set beforehand, with its anchors at one
    // point as Rect does.
    eng::Image* body = Panel(go, color, std::min(rt.sizeDelta().y * 0.5f, 80.0f));
    // Panel has just turned this off; without it the button would get no touches.
    body->raycastTarget = true;
    eng::GameObject* caption = Fill("Label", go.transform());
    Label(*caption, text, textSize, eng::TextAnchor::MiddleCenter);
    auto* button = go.AddComponent<eng::Button>();
    button->targetGraphic = body;
    return button;
}

}  // namespace vorn
