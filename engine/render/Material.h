#pragma once
// How a mesh is shaded: a tint over the vertex colours, a glow that ignores
// light, and whether it blends (glass, fading effects).
#include "engine/math/Types.h"

namespace eng {

struct Material {
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 0};  // rgb added after lighting; alpha unused
    bool transparent = false;    // blends by color.a, drawn after opaque meshes
};

}  // namespace eng
