#include "content/scenes/rope/RopeMaps.h"

#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/MapVariants.h"
#include "content/scenes/rope/RopeLayout.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <iterator>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;
using L = RopeLayout;

// The back stands behind the platforms (seen from the post), the ends past the platforms' far ends.
constexpr float kBackZ = L::kPlatformHalfDepth + 10;
constexpr float kEndX = L::kGapHalfWidth + L::kPlatformLength + 4;
constexpr float kThickness = 2;
// The end walls stop short of the front, so the post's corner of the field stays open.
constexpr float kEndsFrontZ = -L::kPlatformHalfDepth - 8;
constexpr float kEndsDepth = kBackZ - kEndsFrontZ;
constexpr float kEndsMidZ = (kBackZ + kEndsFrontZ) / 2;
constexpr float kTop = 14;
constexpr float kBottom = L::kDeckY - L::kDrop;

// Fog that leaves the teams clear (up to some 80 m from the post) and fades the gap's floor into the mist.
constexpr float kFogStart = 70, kFogEnd = 160;
constexpr Color kMist{0.80f, 0.80f, 0.84f, 1};
constexpr Color kSky{0.32f, 0.48f, 0.76f, 1};
constexpr Color kHorizon{0.82f, 0.85f, 0.90f, 1};

// The arena: bands of pink, mint and cream above the deck over a dark shaft.
constexpr Color kBands[] = {{0.93f, 0.55f, 0.66f, 1}, {0.55f, 0.82f, 0.74f, 1}, {0.96f, 0.90f, 0.78f, 1}};
constexpr Color kShaft{0.16f, 0.15f, 0.19f, 1};
constexpr float kBandsFrom = L::kDeckY - 3;
// The canyon: rock in browns and greys, crags of uneven height.
constexpr Color kRock[] = {{0.47f, 0.41f, 0.35f, 1}, {0.56f, 0.50f, 0.43f, 1}, {0.39f, 0.36f, 0.33f, 1}};
struct Crag {
    float x0, x1, top, dz;
};
constexpr Crag kCrags[] = {
    {-51, -33, 9, 0}, {-35, -19, 16, 2}, {-21, -6, 6, -1}, {-8, 8, 12, 1},
    {6, 21, 4, 0},    {19, 35, 14, 2},   {33, 51, 8, -1},
};

void Slab(eng::Scene& scene, eng::Transform* parent, const Vec3& centre, const Vec3& size, const Color& color) {
    BlockOptions block;
    block.name = "Wall";
    block.parent = parent;
    block.position = centre;
    block.size = size;
    block.color = color;
    block.collider = false;  // looks only: nothing reaches them, and rays need not test them
    block.navigation = false;
    Blocks::Box(scene, block);
}

void BuildArena(eng::Scene& scene, eng::Transform* parent) {
    const float shaft = kBandsFrom - kBottom;
    const float band = (kTop - kBandsFrom) / static_cast<float>(std::size(kBands));
    const float across = 2 * kEndX + kThickness;
    Slab(scene, parent, {0, kBottom + shaft / 2, kBackZ}, {across, shaft, kThickness}, kShaft);
    for (size_t b = 0; b < std::size(kBands); ++b) {
        const float y = kBandsFrom + band * (static_cast<float>(b) + 0.5f);
        Slab(scene, parent, {0, y, kBackZ}, {across, band, kThickness}, kBands[b]);
    }
    for (const float side : {-1.0f, 1.0f}) {
        Slab(scene, parent, {side * kEndX, kBottom + shaft / 2, kEndsMidZ}, {kThickness, shaft, kEndsDepth}, kShaft);
        Slab(scene, parent, {side * kEndX, (kTop + kBandsFrom) / 2, kEndsMidZ},
             {kThickness, kTop - kBandsFrom, kEndsDepth}, kBands[0]);
    }
}

void BuildCanyon(eng::Scene& scene, eng::Transform* parent) {
    for (size_t i = 0; i < std::size(kCrags); ++i) {
        const Crag& c = kCrags[i];
        const float height = c.top - kBottom;
        Slab(scene, parent, {(c.x0 + c.x1) / 2, kBottom + height / 2, kBackZ + c.dz},
             {c.x1 - c.x0, height, 2 * kThickness}, kRock[i % std::size(kRock)]);
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float height = kTop - kBottom;
        Slab(scene, parent, {side * kEndX, kBottom + height / 2, kEndsMidZ}, {2 * kThickness, height, kEndsDepth},
             kRock[side > 0 ? 1 : 2]);
    }
}

}  // namespace

GameMapManager* RopeMaps::Build(eng::Scene& scene) {
    static constexpr MapVariant kVariants[] = {{"Arena", false, &BuildArena}, {"Canyon", true, &BuildCanyon}};
    return MapVariants::Build(scene, {kMist, kFogStart, kFogEnd, kSky, kHorizon}, kVariants);
}

}  // namespace vorn
