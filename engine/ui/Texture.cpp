/*
 * Stores the pixel bytes and raises a version on each change, which the renderer compares with the
 * version it last uploaded. Outside the image, GetPixel gives transparent black and SetPixel does
 * nothing, so drawing code may run over the edges.
 */
#include "engine/ui/Texture.h"

#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

// The generation goes along so that a name from an earlier GL context does not delete a texture of
// the current one.
Texture::~Texture() { UiRenderer::ReleaseTexture(gpu_.name, gpu_.generation); }

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0);
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    for (int i = 0; i < 4; ++i) p[i] = ToByte(c[i]);
    ++version_;
}

void Texture::BlendPixel(int x, int y, const Color& c) {
    const Color d = GetPixel(x, y);
    // The colour is divided by the resulting alpha to stay straight: red at alpha 0.5 over opaque
    // blue gives a = 1 and rgb (0.5, 0, 0.5). An alpha of 0 leaves before the division.
    const float a = c.a + d.a * (1 - c.a);
    if (a <= 0) return;
    const Vec3 rgb = (Vec3(c) * c.a + Vec3(d) * d.a * (1 - c.a)) / a;
    SetPixel(x, y, Color(rgb, a));
}

void Texture::Resize(int width, int height) {
    std::vector<uint8_t> next(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const int rows = std::min(height, height_), cols = std::min(width, width_);
    for (int y = 0; y < rows; ++y) {
        // Row() uses the old width_, so the copy must come before the swap and the new sizes.
        std::copy_n(Row(y), static_cast<size_t>(cols) * 4, next.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    }
    pixels_.swap(next);
    width_ = width;
    height_ = height;
    ++version_;
}

}  // namespace eng
