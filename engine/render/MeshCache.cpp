/*
 * Uploads meshes to GL on first use and hands back the same copy until the source mesh dies. Get
 * looks an entry up by address; on a miss, Upload has FlatFaces lay out the triangles, Pack builds
 * the interleaved vertices, and both go into buffers tied to one VAO. Entries hold weak
 * references, so the cache keeps no mesh alive, and Sweep has to run to release copies whose mesh
 * is gone. Changes made to a living mesh after its upload are not picked up.
 */
#include "engine/render/MeshCache.h"

#include "engine/render/FlatFaces.h"
#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

namespace eng {
namespace {

// The field offsets and the size of this struct define the attribute layout set in Upload, so the
// two must change together.
struct GpuVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float outlineNormal[3];
};

// Clamping first keeps values outside 0..1 from wrapping in the byte; 0.5 gives 127.5, which
// rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Outlines push vertices out along a normal shared by every vertex at the same
// place, so split corners do not open gaps in the ring.
std::vector<Vec3> SmoothNormals(const MeshData& mesh) {
    std::map<std::tuple<int64_t, int64_t, int64_t>, Vec3> sums;
    // Positions are snapped to steps of 0.0001, so x = 0.12341 and x = 0.12344 both give 1234 and
    // share a normal. Two points on either side of a rounding boundary stay apart however close
    // they are.
    const auto key = [](const Vec3& p) {
        return std::tuple(std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4));
    };
    for (const Vertex& v : mesh.vertices) sums[key(v.position)] += v.normal;
    std::vector<Vec3> out;
    out.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) {
        const Vec3 n = sums[key(v.position)];
        // Opposite normals, as on a two-sided sheet, can cancel out; normalizing a sum near zero
        // would give garbage, so the vertex keeps its own normal.
        out.push_back(glm::dot(n, n) > 1e-12f ? glm::normalize(n) : v.normal);
    }
    return out;
}

// The normal slot carries the face normal that flat lighting reads (FlatFaces).
std::vector<GpuVertex> Pack(const MeshData& mesh, const FlatFaces& faces) {
    const std::vector<Vec3> smooth = SmoothNormals(mesh);
    std::vector<GpuVertex> out(faces.source().size());
    for (size_t i = 0; i < out.size(); ++i) {
        // FlatFaces may append copied corners, so there can be more output vertices than mesh
        // vertices. Position, colour and smooth normal are read through the source index, the face
        // normal through the output index.
        const uint32_t from = faces.source()[i];
        const Vertex& v = mesh.vertices[from];
        const Vec3& n = faces.faceNormal()[i];
        out[i] = GpuVertex{{v.position.x, v.position.y, v.position.z},
                           {n.x, n.y, n.z},
                           {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                           {smooth[from].x, smooth[from].y, smooth[from].z}};
    }
    return out;
}

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) Free(entry.gpu);
}

// The handle must not be null, since a miss dereferences it. The reference points into the map:
// adding other meshes leaves it valid, but a Sweep that drops this entry does not.
const GpuMesh& MeshCache::Get(const MeshHandle& mesh) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end() && !it->second.source.expired()) return it->second.gpu;
    if (it != entries_.end()) {
        Free(it->second.gpu);  // the address belongs to a new mesh now
        it->second = Entry{mesh, Upload(*mesh)};
        return it->second.gpu;
    }
    return entries_.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first->second.gpu;
}

void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            // erase returns the next entry, so the loop advances only in the other branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMesh MeshCache::Upload(const MeshData& mesh) {
    GpuMesh gpu;
    const FlatFaces faces = FlatFaces::Arrange(mesh);
    const std::vector<GpuVertex> vertices = Pack(mesh, faces);
    const std::vector<uint32_t>& indices = faces.indices();
    glGenVertexArrays(1, &gpu.vao);
    // The VAO records the attribute setup and the index buffer binding made from here on, so it
    // must stay bound until both are done.
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(kColor);
    // Normalized, so the shader sees bytes 0..255 as 0..1.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(kOutlineNormal);
    glVertexAttribPointer(kOutlineNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, outlineNormal)));

    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gpu.indexCount = static_cast<int32_t>(indices.size());
    // With at most 65535 vertices the highest index is 65534, which fits 16 bits and halves the
    // index buffer.
    if (vertices.size() <= 0xffff) {
        const std::vector<uint16_t> shorts(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * 2), shorts.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    // Unbound so that a later index buffer binding cannot replace the one this VAO recorded.
    glBindVertexArray(0);
    return gpu;
}

void MeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao != 0 && Graphics::available()) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    // Zeroed even when there is no context to delete in, so a second call does nothing.
    gpu = GpuMesh{};
}

}  // namespace eng
