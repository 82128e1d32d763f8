/*
 * Keeps one process-wide record of the GL context, which the backend writes through ContextCreated
 * and ContextDestroyed and the other methods read.
 */
#include "engine/render/Graphics.h"

namespace eng {
namespace {

struct GraphicsState {
    bool available = false;
    bool gles = false;
    uint32_t generation = 0;
};

GraphicsState& state() {
    static GraphicsState s;
    return s;
}

}  // namespace

bool Graphics::available() { return state().available; }
bool Graphics::isGles() { return state().gles; }
uint32_t Graphics::contextGeneration() { return state().generation; }

const char* Graphics::shaderPrefix() {
    return state().gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

void Graphics::ContextCreated(bool gles) {
    state().available = true;
    state().gles = gles;
    // The count starts at 0, so the first context is generation 1.
    ++state().generation;
}

// The kind and the generation stay as they were; only availability is withdrawn.
void Graphics::ContextDestroyed() { state().available = false; }

}  // namespace eng
