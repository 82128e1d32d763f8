#pragma once
// Draws every enabled camera's view with GL: opaque meshes in instanced
// batches, then the sky wherever they left the far plane showing above the
// horizon (pixels the software rasteriser need not shade twice; below it the
// clear's horizon colour is the sky), transparent meshes back to front, strips
// and particles, outlines.
// Lives only while a GL context does; the window backend owns it and hooks
// RenderFrame into the world's Render stage at order 0.
#include "engine/math/Types.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshCache.h"

#include <string>
#include <vector>

namespace eng {

class Camera;
struct RenderSettings;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int64_t instances = 0;
    int64_t triangles = 0;
};

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders on the current context; false with a message.
    bool Init(std::string& error);
    void RenderFrame();
    const RenderStats& lastStats() const { return stats_; }
    MeshCache& meshes() { return meshes_; }

private:
    struct View {
        Mat4 viewProjection;
        Vec3 cameraPosition;
        Vec2 viewportSize;
    };

    void RenderCamera(Camera& camera, const RenderSettings& settings);
    bool BindTarget(Camera& camera, View& view);
    void Clear(const Camera& camera, const RenderSettings& settings);
    static Color HorizonColor(const RenderSettings& settings);
    void DrawSky(const View& view, const RenderSettings& settings);
    void SetSceneUniforms(GlProgram& program, const View& view, const RenderSettings& settings);
    void UploadInstances();
    // Outlines of one colour and width are drawn together: their silhouettes mark the stencil as one, so the
    // outline goes round the whole group and each mesh is one instanced call for all of them.
    void StageOutlines();
    void DrawBatch(const eng::DrawBatch& batch, size_t firstInstance);
    void DrawInstances(const MeshHandle& mesh, size_t firstInstance, size_t count);
    void DrawOpaque(const View& view, const RenderSettings& settings);
    void DrawTransparent(const View& view, const RenderSettings& settings);
    void DrawBlended(const View& view, const RenderSettings& settings);
    void DrawOutlines(const View& view);
    void ResetState();

    // Fog costs every pixel a distance; scenes without it draw with the plain lit program.
    GlProgram& LitProgram(const RenderSettings& settings);

    GlProgram lit_, litFog_, blend_, outline_, sky_;
    MeshCache meshes_;
    DrawList drawList_;
    std::vector<DrawInstance> staging_;
    std::vector<size_t> opaqueFirst_, transparentFirst_;
    struct OutlineRun {
        MeshHandle mesh;
        size_t first = 0, count = 0;
    };
    struct OutlineGroup {
        size_t firstRun = 0, runCount = 0;
    };
    std::vector<OutlineRun> outlineRuns_;
    std::vector<OutlineGroup> outlineGroups_;
    std::vector<uint8_t> outlineGrouped_;  // by outline: already in a group this frame
    uint32_t instanceBuffer_ = 0, blendBuffer_ = 0, blendVao_ = 0, skyBuffer_ = 0, skyVao_ = 0;
    int stencilNext_ = 1;
    int64_t frames_ = 0;
    RenderStats stats_;
};

}  // namespace eng
