// The character hook of the draw list. With engine/anim in the build, every
// enabled CharacterMesh is culled once, by a sphere around its joints, and its
// parts are drawn with their bones' world matrices (parts that share a mesh
// across a crowd fall into one instanced batch); without it, characters are
// whatever MeshRenderers their objects carry.
#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"

#if VORN_RENDER_WITH_ANIM
#include "engine/anim/CharacterMesh.h"
#endif

#include <algorithm>
#include <cmath>

namespace eng {

#if VORN_RENDER_WITH_ANIM

namespace {

// A decal shorter than this on screen is noise, not a readable digit.
constexpr float kMinDecalPixels = 2.0f;

}  // namespace

void DrawList::CollectCharacters(uint32_t mask) {
    nearestFirst_.clear();
    for (const CharacterMesh* character : CharacterMesh::All()) {
        if (((mask >> character->gameObject().layer()) & 1u) == 0) continue;
        const float depth = glm::dot(character->transform().position() - cameraPosition_, cameraForward_);
        nearestFirst_.emplace_back(depth, character);
    }
    std::sort(nearestFirst_.begin(), nearestFirst_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, character] : nearestFirst_) AddCharacter(*character);
}

void DrawList::AddCharacter(const CharacterMesh& character) {
    // Gather the bones first: their joints bound the figure in whatever pose
    // (animated, ragdolled, scaled), so one sphere test culls all the parts.
    const std::vector<BoneMesh>& parts = character.parts();
    partModels_.clear();
    Vec3 lo(1e30f), hi(-1e30f);
    float scale = 0;
    for (const BoneMesh& part : parts) {
        const Transform* bone = part.bone.get();
        if (bone == nullptr || !bone->gameObject().activeInHierarchy()) {
            partModels_.push_back(nullptr);
            continue;
        }
        const Mat4& world = bone->localToWorldMatrix();
        partModels_.push_back(&world);
        lo = glm::min(lo, Vec3(world[3]));
        hi = glm::max(hi, Vec3(world[3]));
        scale = std::max(scale, MaxScale(world));
    }
    if (lo.x > hi.x) return;  // no bone left to draw
    const Vec3 centre = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f + character.reach() * scale;
    if (!frustum_.Contains(centre, radius)) return;
    // Metres to pixels at the figure's distance, for dropping decals too small to read.
    const float distance = std::max(glm::length(centre - cameraPosition_) - radius, 1e-3f);
    const float pixelsPerMetre = pixelsPerUnitAtOne_ * scale / distance;
    if (partBatches_.size() < parts.size()) partBatches_.resize(parts.size(), 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        const BoneMesh& part = parts[i];
        if (partModels_[i] == nullptr) continue;
        if (part.decal > 0) {
            if (part.decal * pixelsPerMetre < kMinDecalPixels) continue;
            AddVisible(part.mesh, *partModels_[i] * part.offset, part.tint, Color(0), partBatches_[i]);
        } else {
            AddVisible(part.mesh, *partModels_[i], part.tint, Color(0), partBatches_[i]);
        }
    }
}

void DrawList::AddCharacterOutlineParts(const Outline& outline, OutlineDraw& draw) {
    for (const CharacterMesh* character : outline.gameObject().GetComponentsInChildren<CharacterMesh>()) {
        for (const auto& part : character->parts()) {
            const Transform* bone = part.bone.get();
            if (bone == nullptr || part.decal > 0 || !part.mesh || part.mesh->indices.empty()) continue;
            draw.parts.push_back(DrawBatch{part.mesh, {DrawInstance{bone->localToWorldMatrix()}}});
        }
    }
}

#else

void DrawList::CollectCharacters(uint32_t) {}
void DrawList::AddCharacterOutlineParts(const Outline&, OutlineDraw&) {}

#endif

}  // namespace eng
