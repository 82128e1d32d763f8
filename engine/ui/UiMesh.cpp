/*
 * Appends quads and triangles to an indexed triangle list and measures their area.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace eng {

void UiMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c) {
    // Indices count from the vertices already present, so many shapes can share one mesh.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({min, uvMin, c});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, c});
    vertices.push_back({max, uvMax, c});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, c});
    // The corners run min, top left, max, bottom right, which is clockwise with y up; both
    // triangles share the diagonal from min to max.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    for (uint32_t i = 0; i < 3; ++i) indices.push_back(base + i);
}

float UiMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position;
        const Vec2 c = vertices[indices[i + 2]].position;
        // Half the cross product, with abs so that winding does not matter: (0, 0), (4, 0), (0, 3)
        // gives 6.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace eng
