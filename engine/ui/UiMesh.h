#pragma once
// Triangles of one UI graphic, built in the object's local space and moved to
// screen pixels by the renderer.
#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

namespace eng {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Total area of the triangles, for tests of fill geometry.
    float Area() const;
};

}  // namespace eng
