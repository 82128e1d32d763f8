/*
 * Turns each camera's draw list into GL calls. Init must succeed once before RenderFrame. For each
 * camera the path is fixed: bind the target, build the list, clear, copy the instances of the
 * instanced passes into one buffer, then draw. The passes share that buffer and find their share
 * through start indices recorded while it was filled, so nothing may refill it between upload and
 * drawing. GL state also carries from pass to pass: a pass that changes depth writes or culling
 * puts them back for the next, and ResetState leaves a neutral state after the last camera.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkyArea.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>

namespace eng {
namespace {

// These match the layout(location) numbers in the shader text. The model matrix takes four of
// them, 4 to 7, one per column; 0 to 3 belong to the mesh's own vertices.
constexpr GLuint kInstanceModel = 4, kInstanceColor = 8, kInstanceEmission = 9;
constexpr int64_t kSweepInterval = 600;  // frames between freeing GPU copies of dropped meshes
// 16 floats of matrix, 4 of colour and 4 of emission make 96 bytes. A new member or padding would
// shift what the attribute pointers in DrawInstances read.
static_assert(sizeof(DrawInstance) == 24 * sizeof(float), "instances are uploaded as they are");

// With a buffer bound, glVertexAttribPointer takes a byte offset into it, but its parameter is
// still a pointer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

void SetVec3(GlProgram& p, const char* name, const Vec3& v) { glUniform3f(p.Uniform(name), v.x, v.y, v.z); }

// GL_FALSE means no transposing: glm stores matrices column by column, as GL expects them.
void SetMat4(GlProgram& p, const char* name, const Mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

// GL names can only be deleted while a context exists. After a failed Init the names are still 0,
// which the delete calls ignore.
Renderer::~Renderer() {
    if (!Graphics::available()) return;
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &blendBuffer_);
    glDeleteVertexArrays(1, &blendVao_);
    glDeleteBuffers(1, &skyBuffer_);
    glDeleteVertexArrays(1, &skyVao_);
}

// Stops at the first program that fails to build and creates no buffers then. The buffers get no
// storage here; the draw passes fill them each time they need them.
bool Renderer::Init(std::string& error) {
    const std::string fog = "#define VORN_LIT_FOG\n";
    // The fog variant is the same source with a define put in front. The joined strings are
    // temporaries that live until the whole condition has been evaluated, so their c_str()
    // pointers hold during Build.
    if (!lit_.Build("lit", Shaders::kLitVertex, Shaders::kLitFragment, error) ||
        !litFog_.Build("lit with fog", (fog + Shaders::kLitVertex).c_str(), (fog + Shaders::kLitFragment).c_str(),
                       error) ||
        !blend_.Build("blend", Shaders::kBlendVertex, Shaders::kBlendFragment, error) ||
        !outline_.Build("outline", Shaders::kOutlineVertex, Shaders::kOutlineFragment, error) ||
        !sky_.Build("sky", Shaders::kSkyVertex, Shaders::kSkyFragment, error)) {
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &blendBuffer_);
    glGenBuffers(1, &skyBuffer_);
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    // glVertexAttribPointer stores the currently bound array buffer in the vertex array, so the
    // buffer must be bound before the pointer is set. Later glBufferData calls keep the same
    // buffer name, and the vertex array stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
    glEnableVertexAttribArray(MeshCache::kPosition);
    glVertexAttribPointer(MeshCache::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glGenVertexArrays(1, &blendVao_);
    glBindVertexArray(blendVao_);
    glBindBuffer(GL_ARRAY_BUFFER, blendBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(BlendVertex));
    glEnableVertexAttribArray(MeshCache::kPosition);
    glVertexAttribPointer(MeshCache::kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BlendVertex, position)));
    glEnableVertexAttribArray(MeshCache::kColor);
    glVertexAttribPointer(MeshCache::kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BlendVertex, color)));
    glBindVertexArray(0);
    return true;
}

void Renderer::RenderFrame() {
    if (!Graphics::available()) return;
    stats_ = RenderStats{};
    const RenderSettings& settings = RenderSettings::Current();
    bool screenDrawn = false;
    for (Camera* camera : Camera::allCameras()) {
        RenderCamera(*camera, settings);
        screenDrawn |= camera->targetTexture == nullptr;
    }
    // Also needed by the black clear below: it takes the window's framebuffer and no scissor for
    // the clear to cover the whole screen.
    ResetState();
    if (!screenDrawn) {
        // No camera on screen (between scenes): black rather than stale frames.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // The counter rises before the test, so the first sweep comes at the end of frame 600, not on
    // the first frame.
    if (++frames_ % kSweepInterval == 0) meshes_.Sweep();
}

// A camera whose target can't be bound is skipped before it is counted or its list is built. The
// list must be built before UploadInstances, which reads it, and the sky must follow the opaque
// meshes, whose depth hides it.
void Renderer::RenderCamera(Camera& camera, const RenderSettings& settings) {
    View view;
    if (!BindTarget(camera, view)) return;
    ++stats_.cameras;
    drawList_.Build(camera);
    Clear(camera, settings);
    UploadInstances();
    glEnable(GL_DEPTH_TEST);
    // The sky shader puts its vertices exactly at depth 1, the value a depth clear leaves.
    // Less-or-equal lets it pass there; plain less would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise seen from outside (MeshData); the view
    // keeps screen x right and y up, so that is counter-clockwise on screen.
    glFrontFace(GL_CCW);
    DrawOpaque(view, settings);
    if (camera.clearFlags == CameraClear::Sky) DrawSky(view, settings);
    DrawTransparent(view, settings);
    DrawBlended(view, settings);
    DrawOutlines(view);
    glDisable(GL_SCISSOR_TEST);
}

bool Renderer::BindTarget(Camera& camera, View& view) {
    const GLuint framebuffer = camera.targetTexture ? camera.targetTexture->framebuffer() : 0;
    // Framebuffer 0 is the window, so going on without a real one would draw the off-screen view
    // over the screen.
    if (camera.targetTexture && framebuffer == 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const Vec4 r = camera.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.z)), h = static_cast<GLsizei>(std::lround(r.w));
    if (w <= 0 || h <= 0) return false;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor. This keeps a camera that covers part of
    // the target from wiping the rest.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    view.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    view.cameraPosition = camera.transform().position();
    view.viewportSize = Vec2(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// Sky and SolidColor clear colour, depth and stencil, Nothing clears nothing, and any other flag
// keeps the colour but clears depth and stencil. The write masks are opened first because glClear
// obeys them too.
void Renderer::Clear(const Camera& camera, const RenderSettings& settings) {
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (camera.clearFlags == CameraClear::SolidColor || camera.clearFlags == CameraClear::Sky) {
        // A sky camera starts from the horizon colour: the sky pass then draws only above the horizon.
        const Color c = camera.clearFlags == CameraClear::Sky ? HorizonColor(settings) : camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, camera.clearFlags == CameraClear::Sky ? 1.0f : c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearFlags == CameraClear::Nothing) bits = 0;
    if (bits != 0) glClear(bits);
    stencilNext_ = 1;
}

void Renderer::DrawSky(const View& view, const RenderSettings& settings) {
    // The same inverse cuts the area and gives the shader its view rays, so the drawn edge agrees
    // with the height at which the gradient starts.
    const Mat4 inverse = glm::inverse(view.viewProjection);
    const std::vector<Vec2> area = SkyArea::AboveHorizon(inverse);
    if (area.empty()) return;  // the clear's horizon colour is all the sky there is
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky_.Use();
    SetMat4(sky_, "uInverseViewProjection", inverse);
    SetVec3(sky_, "uSkyColor", Vec3(settings.skyColor));
    SetVec3(sky_, "uHorizonColor", Vec3(HorizonColor(settings)));
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(area.size() * sizeof(Vec2)), area.data(), GL_STREAM_DRAW);
    // The area is convex, so a fan from its first corner fills it: four corners give two
    // triangles.
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(area.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Used by both the clear and the sky pass, so the two meet without a seam. With fog on it is the
// fog colour, the one distant meshes fade into.
Color Renderer::HorizonColor(const RenderSettings& settings) {
    return settings.fog ? settings.fogColor : settings.horizonColor;
}

GlProgram& Renderer::LitProgram(const RenderSettings& settings) { return settings.fog ? litFog_ : lit_; }

void Renderer::SetSceneUniforms(GlProgram& program, const View& view, const RenderSettings& settings) {
    program.Use();
    SetMat4(program, "uViewProjection", view.viewProjection);
    SetVec3(program, "uCameraPosition", view.cameraPosition);
    SetVec3(program, "uFogColor", Vec3(settings.fogColor));
    // The third number switches fog in the blend program, which always contains the fog code; the
    // lit programs decide it when compiled. With a start of 30 and an end of 120, a distance of 75
    // gives (75 - 30) / 90 = 0.5, half fog.
    glUniform3f(program.Uniform("uFog"), settings.fogStartDistance, settings.fogEndDistance,
                settings.fog ? 1.0f : 0.0f);
}

// Packs the instances in one array: opaque, then transparent, then outlines. Each start is counted
// in instances, not bytes: opaque batches of 3 and 5 start at 0 and 3, and the first transparent
// batch at 8. StageOutlines appends to the same array, so it must run before the upload.
void Renderer::UploadInstances() {
    staging_.clear();
    const auto append = [this](const std::vector<eng::DrawBatch>& batches, std::vector<size_t>& firsts) {
        firsts.clear();
        for (const eng::DrawBatch& b : batches) {
            firsts.push_back(staging_.size());
            staging_.insert(staging_.end(), b.instances.begin(), b.instances.end());
        }
    };
    append(drawList_.opaque(), opaqueFirst_);
    append(drawList_.transparent(), transparentFirst_);
    StageOutlines();
    if (staging_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(DrawInstance)), staging_.data(),
                 GL_STREAM_DRAW);
}

// Groups by exact colour and width. Given red, blue, red of equal width, the first outline leads a
// group that also takes the third, the second leads its own, and the third is then skipped as
// already grouped.
void Renderer::StageOutlines() {
    const auto& outlines = drawList_.outlines();
    outlineRuns_.clear();
    outlineGroups_.clear();
    outlineGrouped_.assign(outlines.size(), 0);
    for (size_t i = 0; i < outlines.size(); ++i) {
        if (outlineGrouped_[i] != 0) continue;
        const OutlineDraw& lead = outlines[i];
        const auto sameLook = [&lead](const OutlineDraw& o) { return o.color == lead.color && o.width == lead.width; };
        // Starting at i is enough: an earlier outline with this look would already have claimed
        // this one.
        for (size_t j = i; j < outlines.size(); ++j) outlineGrouped_[j] |= sameLook(outlines[j]) ? 1 : 0;
        OutlineGroup group{outlineRuns_.size(), 0};
        // One run per mesh, in the order the group first shows it; each run's instances together in staging.
        for (size_t j = i; j < outlines.size(); ++j) {
            if (!sameLook(outlines[j])) continue;
            for (const eng::DrawBatch& part : outlines[j].parts) {
                // The search covers only this group's runs. A mesh that also appears in another
                // group gets a separate run there, since its instances carry another colour or
                // width.
                const auto runs = outlineRuns_.begin() + static_cast<std::ptrdiff_t>(group.firstRun);
                if (std::none_of(runs, outlineRuns_.end(), [&](const OutlineRun& r) { return r.mesh == part.mesh; })) {
                    outlineRuns_.push_back({part.mesh, 0, 0});
                }
            }
        }
        group.runCount = outlineRuns_.size() - group.firstRun;
        // Scans the group again for each run because one instanced call needs its instances side
        // by side. Parts body, hat, body become a body run of 2 followed by a hat run of 1.
        for (size_t r = group.firstRun; r < outlineRuns_.size(); ++r) {
            OutlineRun& run = outlineRuns_[r];
            run.first = staging_.size();
            for (size_t j = i; j < outlines.size(); ++j) {
                if (!sameLook(outlines[j])) continue;
                for (const eng::DrawBatch& part : outlines[j].parts) {
                    if (part.mesh != run.mesh) continue;
                    // Only the part's first instance is used, so every part must hold at least
                    // one. Its matrix is kept, while the colour and emission are replaced.
                    DrawInstance instance = part.instances.front();
                    instance.color = lead.color;
                    // The outline shader reads the width in pixels from emission.x.
                    instance.emission = Color(lead.width, 0, 0, 0);
                    staging_.push_back(instance);
                }
            }
            run.count = staging_.size() - run.first;
        }
        outlineGroups_.push_back(group);
    }
}

void Renderer::DrawBatch(const eng::DrawBatch& batch, size_t firstInstance) {
    DrawInstances(batch.mesh, firstInstance, batch.instances.size());
}

// The draw call has no argument for a first instance, so the start goes into the attribute
// offsets: instance 8 begins at byte 8 * 96 = 768, and its second matrix column at 784. The
// pointers are stored in the mesh's vertex array, which other draws of the same mesh reuse, so
// they must be set on every call.
void Renderer::DrawInstances(const MeshHandle& mesh, size_t firstInstance, size_t instanceCount) {
    const GpuMesh& gpu = meshes_.Get(mesh);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    const size_t base = firstInstance * sizeof(DrawInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kInstanceModel + column);
        // Assumes the matrix is the first member of DrawInstance; a column is four floats, 16
        // bytes.
        glVertexAttribPointer(kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + column * 16));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kInstanceModel + column, 1);
    }
    glEnableVertexAttribArray(kInstanceColor);
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(DrawInstance, color)));
    glVertexAttribDivisor(kInstanceColor, 1);
    glEnableVertexAttribArray(kInstanceEmission);
    glVertexAttribPointer(kInstanceEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, emission)));
    glVertexAttribDivisor(kInstanceEmission, 1);
    const auto count = static_cast<GLsizei>(instanceCount);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr, count);
    ++stats_.drawCalls;
    stats_.instances += count;
    // 36 indices drawn for 10 instances count as 120 triangles. The cast comes before the
    // multiplication, so the product is worked out in 64 bits.
    stats_.triangles += static_cast<int64_t>(gpu.indexCount / 3) * count;
}

// Sets the light even when there are no opaque batches, because the transparent pass uses the same
// program and relies on these values.
void Renderer::DrawOpaque(const View& view, const RenderSettings& settings) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    GlProgram& lit = LitProgram(settings);
    SetSceneUniforms(lit, view, settings);
    // The shader's dot product expects a unit vector. The setting may have any length except zero,
    // which has no direction to normalise.
    SetVec3(lit, "uLightDirection", glm::normalize(settings.lightDirection));
    SetVec3(lit, "uLightColor", Vec3(settings.lightColor));
    SetVec3(lit, "uAmbient", Vec3(settings.ambientLight));
    const auto& batches = drawList_.opaque();
    for (size_t i = 0; i < batches.size(); ++i) DrawBatch(batches[i], opaqueFirst_[i]);
}

void Renderer::DrawTransparent(const View& view, const RenderSettings& settings) {
    const auto& batches = drawList_.transparent();
    if (batches.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth but write none, so they can't
    // hide one another.
    glDepthMask(GL_FALSE);
    SetSceneUniforms(LitProgram(settings), view, settings);  // its light is still set from the opaque pass
    for (size_t i = 0; i < batches.size(); ++i) DrawBatch(batches[i], transparentFirst_[i]);
    glDepthMask(GL_TRUE);
}

// These vertices are already in world space and need no instance data, only the view. They form
// separate triangles, three vertices each, and are drawn from both sides, so culling is off for
// this pass.
void Renderer::DrawBlended(const View& view, const RenderSettings& settings) {
    const auto& vertices = drawList_.blended();
    if (vertices.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetSceneUniforms(blend_, view, settings);
    glBindVertexArray(blendVao_);
    glBindBuffer(GL_ARRAY_BUFFER, blendBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BlendVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(vertices.size() / 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// With the depth test off, outlines also show through whatever stands in front of them. The groups
// and runs come from StageOutlines, so this draws only what the current camera's upload staged.
void Renderer::DrawOutlines(const View& view) {
    const auto& outlines = drawList_.outlines();
    if (outlines.empty()) return;
    outline_.Use();
    SetMat4(outline_, "uViewProjection", view.viewProjection);
    glUniform2f(outline_.Uniform("uViewportSize"), view.viewportSize.x, view.viewportSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const auto drawGroup = [this](const OutlineGroup& group) {
        for (size_t r = group.firstRun; r < group.firstRun + group.runCount; ++r) {
            DrawInstances(outlineRuns_[r].mesh, outlineRuns_[r].first, outlineRuns_[r].count);
        }
    };
    for (const OutlineGroup& group : outlineGroups_) {
        // A stencil value has 8 bits, so 255 is the last usable mark and 0 means unmarked. The
        // 256th group clears the stencil, within the camera's scissor, and starts again at 1.
        if (stencilNext_ > 255) {
            glClear(GL_STENCIL_BUFFER_BIT);
            stencilNext_ = 1;
        }
        const GLint ref = stencilNext_++;
        // The group's whole silhouette marks the stencil, then the pushed-out
        // hulls fill only what lies outside it, each pixel once.
        glStencilFunc(GL_ALWAYS, ref, 0xff);
        // Stays in force for the second draw as well: a hull pixel takes the mark as it is filled,
        // and the next triangle over it fails the test. Without that, overlapping hulls would
        // blend a translucent colour twice.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Scale 0 leaves the vertices in place, so the first draw marks the true silhouette; scale
        // 1 below pushes them out by the full width.
        glUniform1f(outline_.Uniform("uWidthScale"), 0.0f);
        drawGroup(group);
        glStencilFunc(GL_NOTEQUAL, ref, 0xff);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUniform1f(outline_.Uniform("uWidthScale"), 1.0f);
        drawGroup(group);
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void Renderer::ResetState() {
    // The UI draws next and expects a plain state.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Cameras may have left a smaller viewport, or one sized for a texture.
    glViewport(0, 0, Screen::width(), Screen::height());
}

}  // namespace eng
