#pragma once
// An off-screen colour target a camera can draw into (the shop preview); the UI
// shows its texture. GL objects are made on first use and only with a context.
#include <cstdint>

namespace eng {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height);

    // GL names, created on demand; 0 without a context.
    uint32_t framebuffer();
    uint32_t texture();

private:
    void Create();
    void Release();

    int width_, height_;
    uint32_t framebuffer_ = 0, texture_ = 0, depthStencil_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
