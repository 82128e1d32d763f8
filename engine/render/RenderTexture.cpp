/*
 * Keeps a colour texture and a depth-stencil buffer behind one framebuffer. Both accessors go
 * through Create, which returns at once while the objects belong to the current context
 * generation. Resizing only drops them, and the next accessor call rebuilds them at the new size,
 * so fetch the names again after a resize or a new context.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace eng {

RenderTexture::RenderTexture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compared after clamping, so asking a 1x1 target for 0x0 keeps its objects.
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
}

uint32_t RenderTexture::framebuffer() {
    Create();
    return framebuffer_;
}

uint32_t RenderTexture::texture() {
    Create();
    return texture_;
}

void RenderTexture::Create() {
    if (!Graphics::available()) return;
    if (framebuffer_ != 0 && generation_ == Graphics::contextGeneration()) return;
    framebuffer_ = texture_ = depthStencil_ = 0;  // names of a lost context are gone with it
    generation_ = Graphics::contextGeneration();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    // Stencil is needed besides depth, because the renderer's outlines mask with it.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("A {}x{} render texture is incomplete on this driver", width_, height_);
    }
    // The default framebuffer ends up bound, so a caller has to bind the returned name itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void RenderTexture::Release() {
    // Names from an earlier context may denote other objects in this one, so they are forgotten
    // without being deleted.
    if (framebuffer_ != 0 && Graphics::available() && generation_ == Graphics::contextGeneration()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &depthStencil_);
        glDeleteTextures(1, &texture_);
    }
    framebuffer_ = texture_ = depthStencil_ = 0;
}

}  // namespace eng
