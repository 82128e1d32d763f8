#pragma once
// The building blocks the menu is laid out with, in reference units (1080 x 1920): placed rectangles, labels,
// flat panels, icons, and the round and pill-shaped buttons, in the colours of the kit's Palette. Decoration never
// takes a touch; only what the player presses is a raycast target.
#include "engine/math/Types.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace vorn {

class MenuWidgets {
public:
    // A rectangle anchored at one point of its parent.
    static eng::GameObject* Rect(const std::string& name, eng::Transform& parent, eng::Vec2 anchor, eng::Vec2 pivot,
                                 eng::Vec2 position, eng::Vec2 size);
    // A rectangle filling its parent.
    static eng::GameObject* Fill(const std::string& name, eng::Transform& parent);

    static eng::Text* Label(eng::GameObject& go, const std::string& text, float size, eng::TextAnchor alignment,
                            bool bold = true);
    // A rounded rectangle drawn sliced, so one sprite serves every size.
    static eng::Image* Panel(eng::GameObject& go, const eng::Color& color, float radius = 36);
    static eng::Image* Icon(eng::GameObject& go, eng::SpriteHandle sprite, const eng::Color& color);

    // A round button of `diameter` with a ring and an icon; the image on the object is its raycast target.
    static eng::Button* RoundButton(eng::GameObject& go, float diameter, eng::SpriteHandle icon);
    // A pill-shaped button filled with `color` and labelled.
    static eng::Button* PillButton(eng::GameObject& go, const eng::Color& color, const std::string& text,
                                   float textSize);
};

}  // namespace vorn
