#pragma once
// A mesh laid out for faceted lighting worked out per vertex rather than per
// pixel: the lit shader reads the face normal at each triangle's last corner
// (GL's provoking vertex) and passes the light on flat. Every triangle is
// turned, keeping its winding, so that it ends on a corner no other face has
// claimed with another normal; a corner is copied only where none of the three
// is free, so meshes that share corners stay about as small as they were.
#include "engine/mesh/MeshData.h"

#include <cstdint>
#include <vector>

namespace eng {

class FlatFaces {
public:
    static FlatFaces Arrange(const MeshData& mesh);

    // Per output vertex: the mesh vertex it copies, and the normal of the faces
    // that end on it (the vertex's own normal when none does).
    const std::vector<uint32_t>& source() const { return source_; }
    const std::vector<Vec3>& faceNormal() const { return faceNormal_; }
    // Three per triangle, into the output vertices.
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    bool Claim(uint32_t vertex, const Vec3& normal);

    std::vector<uint32_t> source_;
    std::vector<Vec3> faceNormal_;
    std::vector<uint32_t> indices_;
    std::vector<bool> claimed_;
};

}  // namespace eng
