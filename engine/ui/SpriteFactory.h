#pragma once
// Icons and shapes drawn in code as anti-aliased RGBA textures, so the UI
// needs no image files. Shapes are white (tint them with the Image colour)
// except the coin, which has its own gold shades. Results are cached by shape
// and size; sizes are pixels.
#include "engine/math/Types.h"
#include "engine/ui/Sprite.h"

#include <functional>

namespace eng {

class SpriteFactory {
public:
    // Signed distance in pixels from a texel centre to the shape: negative inside.
    using Sdf = std::function<float(Vec2)>;

    // Border = radius, so it can be drawn sliced at any size.
    static SpriteHandle RoundedRect(int width, int height, float radius);
    static SpriteHandle Circle(int diameter);
    static SpriteHandle Ring(int diameter, float thickness);
    static SpriteHandle Square(int size);
    static SpriteHandle Triangle(int width, int height);  // pointing up
    static SpriteHandle Star(int diameter, int points = 5, float innerRatio = 0.45f);
    static SpriteHandle Line(int length, float thickness);  // horizontal, round ends
    static SpriteHandle Arrow(int width, int height);        // pointing right
    static SpriteHandle Crosshair(int size, float thickness, float gap);
    static SpriteHandle Coin(int diameter);

    static TextureHandle Rasterize(int width, int height, const Sdf& sdf, const Color& color = Color(1));
    // Coverage of one texel for a signed distance.
    static float Coverage(float distance);
    // Signed distance to a closed polygon (either winding).
    static float PolygonDistance(Vec2 p, const std::vector<Vec2>& polygon);
};

}  // namespace eng
