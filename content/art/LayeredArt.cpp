/*
 * Paints the layers in list order into one texture, sampling each shape at every pixel's centre
 * and blending its colour there.
 */
#include "content/art/LayeredArt.h"

namespace vorn {

std::shared_ptr<eng::Texture> LayeredArt::Paint(int width, int height, const std::vector<ArtLayer>& layers) {
    auto texture = std::make_shared<eng::Texture>(width, height);
    for (const ArtLayer& layer : layers) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Pixel x spans x to x + 1, so its centre is at x + 0.5.
                const float cover = eng::SpriteFactory::Coverage(layer.shape(eng::Vec2(x + 0.5f, y + 0.5f)));
                if (cover <= 0) continue;
                const eng::Color& c = layer.color;
                texture->BlendPixel(x, y, eng::Color(c.r, c.g, c.b, c.a * cover));
            }
        }
    }
    return texture;
}

}  // namespace vorn
