/*
 * Turns the scene into per-frame draw data for one camera: instanced opaque batches, sorted
 * transparent draws, outlines, and blended triangles for lines and billboard particles. Build()
 * clears the last frame, derives the frustum and camera axes, and only then runs the collectors,
 * which cull and place things with those values. Opaque meshes are grouped by mesh address through
 * opaqueIndex_, while transparent ones stay one instance per draw so they can be ordered. Bounding
 * spheres and instance storage outlive a build, to save recomputing and reallocating them.
 */
#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int kBoundsSweepInterval = 600;  // builds between dropping bounds of freed meshes

// Particles drawn as cubes share one unit cube, tinted per particle.
const MeshHandle& ParticleCube() {
    // Batches are keyed by mesh address, so sharing this one handle puts all opaque cube particles
    // into a single batch.
    static const MeshHandle cube = std::make_shared<const MeshData>(Primitives::Box(Vec3(1), Color(1)));
    return cube;
}

bool OnLayer(const Component& c, uint32_t mask) { return (mask >> c.gameObject().layer()) & 1u; }

}  // namespace

// The columns' lengths are the scales along the model's axes, and the largest keeps a scaled
// bounding sphere big enough. Scales of 2, 1 and 3 give 3.
float DrawList::MaxScale(const Mat4& m) {
    return std::sqrt(std::max(
        {glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])), glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Plane normals point inwards, so a sphere is rejected only when it lies wholly behind one plane.
// The test is conservative: a sphere near a frustum corner may pass although it is out of view.
bool DrawList::Frustum::Contains(const Vec3& center, float radius) const {
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

size_t DrawList::instanceCount() const {
    size_t n = 0;
    for (const DrawBatch& b : opaque_) n += b.instances.size();
    return n + transparent_.size();
}

void DrawList::Clear() {
    for (DrawBatch& b : opaque_) {
        // clear() keeps the capacity, so the emptied vector can serve a batch of the next build
        // without allocating.
        b.instances.clear();
        spareInstances_.push_back(std::move(b.instances));
    }
    opaque_.clear();
    opaqueIndex_.clear();
    transparent_.clear();
    outlines_.clear();
    blended_.clear();
}

void DrawList::Build(const Camera& camera) {
    Clear();
    const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Row 3 plus row
    // 0 thus gives the left plane (w + x >= 0) and row 3 minus row 0 the right one. glm matrices
    // index as [column][row], so each row is gathered across the columns.
    for (int i = 0; i < 3; ++i) {
        const Vec4 row3(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]);
        const Vec4 row(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
        frustum_.planes[2 * i] = row3 + row;
        frustum_.planes[2 * i + 1] = row3 - row;
    }
    // Unit normals make the plane test a distance in world units, which Contains() compares
    // directly with a radius.
    for (Vec4& p : frustum_.planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
    const Transform& t = camera.transform();
    cameraPosition_ = t.position();
    const Quat rotation = t.rotation();
    cameraRight_ = rotation * Vec3(1, 0, 0);
    cameraUp_ = rotation * Vec3(0, 1, 0);
    cameraForward_ = rotation * Vec3(0, 0, 1);
    const float halfFov = 0.5f * glm::radians(camera.fieldOfView);
    // Pixels covered by one unit at distance 1: a viewport 1080 pixels high at 60 degrees gives
    // 1080 / 1.155, about 935. Dividing by distance gives the size further away.
    pixelsPerUnitAtOne_ = camera.pixelRect().w / std::max(2.0f * std::tan(halfFov), 1e-6f);

    // Characters first, nearest first: the depth test then spares the pixels
    // of the crowd behind and of the ground under them from being shaded.
    CollectCharacters(camera.cullingMask);
    CollectRenderers(camera.cullingMask);
    CollectParticles(camera.cullingMask);
    CollectLines(camera.cullingMask);
    CollectOutlines();
    // Must follow both the renderer and the particle pass, since each can add transparent draws.
    SortTransparent();
    if (++buildsSinceSweep_ >= kBoundsSweepInterval) SweepBounds();
}

DrawList::Sphere DrawList::BoundsOf(const MeshHandle& mesh) {
    auto it = bounds_.find(mesh.get());
    // The address alone doesn't prove a hit: a new mesh may be allocated where a freed one was. An
    // expired handle marks the entry as stale, and it is then overwritten.
    if (it != bounds_.end() && !it->second.mesh.expired()) return it->second.sphere;
    Vec3 lo, hi;
    mesh->Bounds(lo, hi);
    // Half the box's diagonal encloses every corner: a unit cube gets a radius of about 0.866.
    const Sphere sphere{(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f};
    bounds_[mesh.get()] = CachedBounds{mesh, sphere};
    return sphere;
}

void DrawList::SweepBounds() {
    buildsSinceSweep_ = 0;
    std::erase_if(bounds_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

bool DrawList::Visible(const MeshHandle& mesh, const Mat4& model) {
    const Sphere s = BoundsOf(mesh);
    return frustum_.Contains(Vec3(model * Vec4(s.center, 1)), s.radius * MaxScale(model));
}

void DrawList::AddMesh(const MeshHandle& mesh, const Mat4& model, const Color& color, const Color& emission,
                       bool transparent) {
    if (!mesh || mesh->indices.empty() || !Visible(mesh, model)) return;
    const DrawInstance instance{model, color, emission};
    if (transparent) {
        transparent_.push_back(DrawBatch{mesh, {instance}});
        return;
    }
    // An index past the end is an invalid hint, which makes AddVisible() look the mesh up.
    size_t hint = opaque_.size();
    AddVisible(mesh, model, color, emission, hint);
}

// Adds an instance without culling, so callers must have tested visibility already. The hint is
// the batch index used last time for this mesh; it may be stale after a Clear(), so it is trusted
// only if that batch still holds the same mesh. A hit skips the map lookup, and a miss writes the
// right index back.
void DrawList::AddVisible(const MeshHandle& mesh, const Mat4& model, const Color& color, const Color& emission,
                          size_t& hint) {
    if (hint >= opaque_.size() || opaque_[hint].mesh.get() != mesh.get()) {
        // The size before the push is the index the new batch will get, so the map and the vector
        // must grow together.
        auto [it, added] = opaqueIndex_.try_emplace(mesh.get(), opaque_.size());
        if (added) {
            std::vector<DrawInstance> storage;
            if (!spareInstances_.empty()) {
                storage = std::move(spareInstances_.back());
                spareInstances_.pop_back();
            }
            opaque_.push_back(DrawBatch{mesh, std::move(storage)});
        }
        hint = it->second;
    }
    opaque_[hint].instances.push_back(DrawInstance{model, color, emission});
}

void DrawList::CollectRenderers(uint32_t mask) {
    for (const MeshRenderer* r : RenderList<MeshRenderer>::All()) {
        if (!OnLayer(*r, mask)) continue;
        const Material& m = r->material;
        AddMesh(r->mesh, r->transform().localToWorldMatrix(), m.color, m.emission, m.transparent);
    }
}

void DrawList::SortTransparent() {
    if (transparent_.size() < 2) return;
    std::vector<std::pair<float, size_t>> order;
    order.reserve(transparent_.size());
    for (size_t i = 0; i < transparent_.size(); ++i) {
        // Depth is taken at the model's origin, column 3 of its matrix, along the view direction.
        const Vec3 center(transparent_[i].instances.front().model[3]);
        order.emplace_back(glm::dot(center - cameraPosition_, cameraForward_), i);
    }
    // Farthest first, so nearer surfaces blend over those behind them. Stable sorting keeps equal
    // depths in collection order, which avoids flicker while that order holds.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<DrawBatch> sorted;
    sorted.reserve(order.size());
    for (const auto& [depth, index] : order) sorted.push_back(std::move(transparent_[index]));
    transparent_ = std::move(sorted);
}

void DrawList::CollectOutlines() {
    for (const Outline* o : RenderList<Outline>::All()) {
        // An outline with no width or no opacity is skipped before its children are searched.
        if (o->width <= 0 || o->color.a <= 0) continue;
        OutlineDraw draw{o->color, o->width, {}};
        for (const MeshRenderer* r : o->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
            draw.parts.push_back(DrawBatch{r->mesh, {DrawInstance{r->transform().localToWorldMatrix()}}});
        }
        AddCharacterOutlineParts(*o, draw);
        if (!draw.parts.empty()) outlines_.push_back(std::move(draw));
    }
}

void DrawList::CollectLines(uint32_t mask) {
    for (const LineRenderer* line : RenderList<LineRenderer>::All()) {
        if (OnLayer(*line, mask)) AddLine(*line);
    }
}

// Corners must go round the quad in order, because it is split along the a-c diagonal into a, b, c
// and a, c, d.
void DrawList::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& ca, const Color& cb) {
    // a, b at the start colour; c, d at the end colour.
    blended_.insert(blended_.end(), {{a, ca}, {b, ca}, {c, cb}, {a, ca}, {c, cb}, {d, cb}});
}

// Builds one camera-facing quad per segment, interpolating width and colour by point index, not by
// length. Three points with widths 1 to 0 get half-widths 0.5, 0.25 and 0. Fewer than two points
// skip the loop, so n - 1 is never zero in the divisions.
void DrawList::AddLine(const LineRenderer& line) {
    const std::vector<Vec3> points = line.WorldPositions();
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3 p0 = points[i], p1 = points[i + 1];
        const Vec3 along = p1 - p0;
        // Perpendicular to both the segment and the line to the camera, so the quad shows its full
        // width. It shrinks to zero when the two are parallel, and normalising it would then fail.
        Vec3 side = glm::cross(along, cameraPosition_ - (p0 + p1) * 0.5f);
        if (glm::dot(side, side) < 1e-12f) continue;  // seen end-on
        side = glm::normalize(side);
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const float w0 = glm::mix(line.startWidth, line.endWidth, t0) * 0.5f;
        const float w1 = glm::mix(line.startWidth, line.endWidth, t1) * 0.5f;
        AddQuad(p0 - side * w0, p0 + side * w0, p1 + side * w1, p1 - side * w1,
                glm::mix(line.startColor, line.endColor, t0), glm::mix(line.startColor, line.endColor, t1));
    }
}

void DrawList::CollectParticles(uint32_t mask) {
    for (const ParticleSystem* s : RenderList<ParticleSystem>::All()) {
        if (OnLayer(*s, mask) && s->particleCount() > 0) AddParticles(*s);
    }
}

void DrawList::AddParticles(const ParticleSystem& system) {
    const bool cubes = system.renderMode == ParticleRenderMode::Cube;
    const MeshHandle cube = cubes ? ParticleCube() : nullptr;
    for (const Particle& p : system.particles()) {
        const float size = system.SizeOf(p);
        const Color color = system.ColorOf(p);
        // The full size as radius covers both shapes, whose corners lie at about 0.87 of the size
        // for a cube and 0.71 for a quad.
        if (size <= 0 || !frustum_.Contains(p.position, size)) continue;
        if (cubes) {
            const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), p.position), Vec3(size));
            // Only cubes that are practically opaque join the instanced batch; a cube fading out
            // at alpha 0.5 becomes its own sorted transparent draw.
            AddMesh(cube, model, color, Color(0), color.a < 0.999f);
            continue;
        }
        // Spanning the camera's right and up axes keeps the quad parallel to the image plane.
        const Vec3 r = cameraRight_ * (size * 0.5f), u = cameraUp_ * (size * 0.5f);
        AddQuad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, color, color);
    }
}

}  // namespace eng
