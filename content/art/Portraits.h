#pragma once
// The skins' pictures: head and shoulders of each skin's figure in the colours its model wears, drawn in code as
// 256-pixel sprites for the skin-progress screen. They are registered in the sprite library as
// "Icon_Skin_" + the skin's id name, unless drawn art of that name is there already.
#include "engine/ui/Sprite.h"

#include <string>
#include <string_view>

namespace vorn {

class Portraits {
public:
    static constexpr int kSize = 256;
    static constexpr std::string_view kSpritePrefix = "Icon_Skin_";

    static std::string SpriteName(std::string_view skinIdName);
    // Adds a portrait for every skin whose picture the sprite library lacks; each is drawn on first use.
    static void Register();
    // Draws the portrait of the skin with this index afresh, as a sprite called `name`.
    static eng::SpriteHandle Build(const std::string& name, int skinIndex);
};

}  // namespace vorn
