#pragma once
// A region of a texture drawn by an Image, with its size in pixels and, for
// sliced drawing, the border widths (left, bottom, right, top) in pixels.
#include "engine/math/Types.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <string>

namespace eng {

struct Sprite {
    std::string name;
    TextureHandle texture;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    Vec2 size{0, 0};
    Vec4 border{0, 0, 0, 0};

    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> FromTexture(std::string name, TextureHandle texture, Vec4 border = Vec4(0));
};

using SpriteHandle = std::shared_ptr<const Sprite>;

inline SpriteHandle Sprite::FromTexture(std::string name, TextureHandle texture, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->size = Vec2(texture->width(), texture->height());
    s->texture = std::move(texture);
    s->border = border;
    return s;
}

}  // namespace eng
