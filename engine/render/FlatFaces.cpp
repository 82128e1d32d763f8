#include "engine/render/FlatFaces.h"

#include <glm/geometric.hpp>

namespace eng {
namespace {

// Normals this close are one face split into triangles (a quad, a fan): they may share their last corner.
constexpr float kSameFace = 0.99999f;

}  // namespace

bool FlatFaces::Claim(uint32_t vertex, const Vec3& normal) {
    if (claimed_[vertex]) return glm::dot(faceNormal_[vertex], normal) >= kSameFace;
    claimed_[vertex] = true;
    faceNormal_[vertex] = normal;
    return true;
}

FlatFaces FlatFaces::Arrange(const MeshData& mesh) {
    FlatFaces out;
    const auto count = static_cast<uint32_t>(mesh.vertices.size());
    out.source_.resize(count);
    out.faceNormal_.resize(count);
    out.claimed_.assign(count, false);
    for (uint32_t v = 0; v < count; ++v) {
        out.source_[v] = v;
        out.faceNormal_[v] = mesh.vertices[v].normal;
    }
    out.indices_.reserve(mesh.indices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vec3& pa = mesh.vertices[a].position;
        const Vec3 cross = glm::cross(mesh.vertices[c].position - pa, mesh.vertices[b].position - pa);
        const float length = glm::length(cross);
        // A triangle with no area covers no pixel; any normal will do.
        const Vec3 normal = length > 0 ? cross / length : mesh.vertices[c].normal;
        // The three turns of the triangle keep its winding; the last corner is the one that counts.
        if (out.Claim(c, normal)) {
            out.indices_.insert(out.indices_.end(), {a, b, c});
        } else if (out.Claim(a, normal)) {
            out.indices_.insert(out.indices_.end(), {b, c, a});
        } else if (out.Claim(b, normal)) {
            out.indices_.insert(out.indices_.end(), {c, a, b});
        } else {
            const auto copy = static_cast<uint32_t>(out.source_.size());
            out.source_.push_back(c);
            out.faceNormal_.push_back(normal);
            out.claimed_.push_back(true);
            out.indices_.insert(out.indices_.end(), {a, b, copy});
        }
    }
    out.claimed_.clear();
    return out;
}

}  // namespace eng
