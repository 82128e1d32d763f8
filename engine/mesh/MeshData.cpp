/*
 * Merges, recolours and measures indexed triangle meshes held in memory.
 */
#include "engine/mesh/MeshData.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace eng {

void MeshData::Append(const MeshData& other, const Mat4& m) {
    // Taken before any vertex is added: with 24 vertices present, index 5 of other becomes 29.
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under non-uniform scale;
    // m must be invertible.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
    for (const Vertex& v : other.vertices) {
        vertices.push_back({Vec3(m * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.color});
    }
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

void MeshData::SetColor(const Color& c) {
    for (Vertex& v : vertices) v.color = c;
}

void MeshData::Bounds(Vec3& min, Vec3& max) const {
    if (vertices.empty()) {
        min = max = Vec3(0);
        return;
    }
    min = max = vertices.front().position;
    for (const Vertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

}  // namespace eng
