#pragma once
// What one camera draws this frame, gathered on the CPU without touching GL:
// opaque meshes grouped by mesh (one instanced call each), transparent meshes
// sorted back to front, outlines, and camera-facing strips and particles as
// blended triangles. Culls by the camera's layer mask and view frustum.
// Rebuilt every frame, so it keeps its buffers and allocates little once warm.
#include "engine/math/Types.h"
#include "engine/mesh/MeshData.h"

#include <unordered_map>
#include <vector>

namespace eng {

class Camera;
class CharacterMesh;
class LineRenderer;
class ParticleSystem;

struct DrawInstance {
    Mat4 model{1.0f};
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 0};  // outlines keep their width in x
};

struct DrawBatch {
    MeshHandle mesh;
    std::vector<DrawInstance> instances;
};

struct OutlineDraw {
    Color color;
    float width;
    std::vector<DrawBatch> parts;  // one instance per part
};

struct BlendVertex {
    Vec3 position;
    Color color;
};

class DrawList {
public:
    void Build(const Camera& camera);

    const std::vector<DrawBatch>& opaque() const { return opaque_; }
    const std::vector<DrawBatch>& transparent() const { return transparent_; }  // back to front
    const std::vector<OutlineDraw>& outlines() const { return outlines_; }
    const std::vector<BlendVertex>& blended() const { return blended_; }  // triangles
    size_t instanceCount() const;

    // Bounding sphere of a mesh in its own space (cached by mesh).
    struct Sphere {
        Vec3 center{0};
        float radius = 0;
    };
    Sphere BoundsOf(const MeshHandle& mesh);

private:
    struct Frustum {
        Vec4 planes[6];
        bool Contains(const Vec3& center, float radius) const;
    };
    struct CachedBounds {
        std::weak_ptr<const MeshData> mesh;
        Sphere sphere;
    };

    void Clear();
    void AddMesh(const MeshHandle& mesh, const Mat4& model, const Color& color, const Color& emission,
                 bool transparent);
    // An opaque instance already known to be in view. `hint` is where the mesh's
    // batch was last found: a crowd adds the same parts in the same order.
    void AddVisible(const MeshHandle& mesh, const Mat4& model, const Color& color, const Color& emission, size_t& hint);
    static float MaxScale(const Mat4& m);
    void CollectRenderers(uint32_t mask);
    // Characters: the parts of each CharacterMesh, drawn at their bones (CharacterDraws.cpp).
    void CollectCharacters(uint32_t mask);
    void AddCharacter(const CharacterMesh& character);
    void AddCharacterOutlineParts(const class Outline& outline, OutlineDraw& draw);
    void CollectOutlines();
    void CollectLines(uint32_t mask);
    void CollectParticles(uint32_t mask);
    void AddLine(const LineRenderer& line);
    void AddParticles(const ParticleSystem& system);
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& ca, const Color& cb);
    bool Visible(const MeshHandle& mesh, const Mat4& model);
    void SortTransparent();
    void SweepBounds();

    Frustum frustum_{};
    Vec3 cameraPosition_{0};
    Vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0}, cameraForward_{0, 0, 1};
    float pixelsPerUnitAtOne_ = 1;  // screen pixels covered by one unit seen face on from one unit away
    std::vector<DrawBatch> opaque_, transparent_;
    std::unordered_map<const MeshData*, size_t> opaqueIndex_;
    std::vector<std::vector<DrawInstance>> spareInstances_;  // emptied batches' storage, reused
    std::vector<std::pair<float, const CharacterMesh*>> nearestFirst_;
    std::vector<const Mat4*> partModels_;  // of the character being added
    std::vector<size_t> partBatches_;      // batch hints by part index
    std::vector<OutlineDraw> outlines_;
    std::vector<BlendVertex> blended_;
    std::unordered_map<const MeshData*, CachedBounds> bounds_;
    int buildsSinceSweep_ = 0;
};

}  // namespace eng
