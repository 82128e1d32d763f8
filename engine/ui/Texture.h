#pragma once
// An RGBA8 image on the CPU, rows bottom first (v = 0 is the bottom row), so
// texture space matches the y-up screen. The UI renderer uploads it when a GL
// context exists and again after every change.
#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Texture {
public:
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Alpha-blends `c` over the pixel (straight alpha).
    void BlendPixel(int x, int y, const Color& c);
    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4; }
    // Grows the image upwards, keeping existing rows.
    void Resize(int width, int height);
    // Call after writing through Row(); SetPixel and BlendPixel mark it themselves.
    void MarkChanged() { ++version_; }
    uint32_t version() const { return version_; }

    // GL side, owned by the UI renderer.
    struct GpuState {
        uint32_t name = 0;
        uint32_t generation = 0;  // the GL context generation the name belongs to
        uint32_t version = 0;     // the pixel version last uploaded
    };
    GpuState& gpu() const { return gpu_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
    mutable GpuState gpu_;
};

using TextureHandle = std::shared_ptr<Texture>;

}  // namespace eng
