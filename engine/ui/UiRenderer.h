#pragma once
// Draws the canvases with a small GL batch renderer (GLES 3.0 and desktop GL
// 3.3 core shaders) in the Render stage after the 3D scene. Without a GL
// context it does nothing: the window backend calls SetGlAvailable(true) once
// its context is current, and SetGlAvailable(false) while it still is, before
// destroying it. Building the draw list needs no context, for tests and
// benchmarks.
#include "engine/ui/UiDrawList.h"

#include <cstdint>

namespace eng {

class UiRenderer {
public:
    static void SetGlAvailable(bool available);
    static bool glAvailable();

    // Layout, then every visible graphic of every canvas as batches.
    static void BuildDrawList(UiDrawList& out);
    // Builds and draws; a no-op without a context.
    static void DrawAll();
    // Texture destruction hands its GL name back (ignored when the context is gone).
    static void ReleaseTexture(uint32_t name, uint32_t generation);
    // Draw calls of the last DrawAll.
    static int lastDrawCalls();
};

}  // namespace eng
