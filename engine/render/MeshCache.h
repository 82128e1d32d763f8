#pragma once
// GPU copies of meshes: each MeshData is uploaded once (keyed by its address,
// checked against a weak handle so a reused address uploads again) into a VAO
// with 16-bit indices where they fit. Needs a GL context.
#include "engine/mesh/MeshData.h"

#include <cstdint>
#include <unordered_map>

namespace eng {

struct GpuMesh {
    uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int32_t indexCount = 0;
    uint32_t indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
};

class MeshCache {
public:
    // Vertex attribute locations shared by every mesh shader.
    static constexpr uint32_t kPosition = 0, kNormal = 1, kColor = 2, kOutlineNormal = 3;

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& Get(const MeshHandle& mesh);
    // Frees the GPU copies of meshes nobody holds any more.
    void Sweep();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const MeshData> source;
        GpuMesh gpu;
    };
    static GpuMesh Upload(const MeshData& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const MeshData*, Entry> entries_;
};

}  // namespace eng
