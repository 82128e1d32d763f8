#pragma once
// Geometry on the CPU: indexed triangles with a normal and a colour per vertex.
// Characters, props and primitives are built as MeshData; the renderer uploads
// it once and draws it many times.
#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color color{1, 1, 1, 1};
};

struct MeshData {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    size_t triangleCount() const { return indices.size() / 3; }
    // Appends `other` transformed by `m` (normals by its rotation part).
    void Append(const MeshData& other, const Mat4& m = Mat4(1.0f));
    void SetColor(const Color& c);
    // Axis-aligned bounds of the vertices; both zero for an empty mesh.
    void Bounds(Vec3& min, Vec3& max) const;
};

using MeshHandle = std::shared_ptr<const MeshData>;

}  // namespace eng
