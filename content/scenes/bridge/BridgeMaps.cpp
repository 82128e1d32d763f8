#include "content/scenes/bridge/BridgeMaps.h"

#include "content/scenes/bridge/BridgeLayout.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/MapVariants.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <iterator>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

// The sides stand well clear of the bridge and its falling bodies, and run past both platforms.
constexpr float kSideX = 12;
constexpr float kSideThickness = 2;
constexpr float kSideTop = 9;
constexpr float kBackZ = -BridgeLayout::kNearLength - 3;
constexpr float kFrontZ = BridgeLayout::kFarEdgeZ + BridgeLayout::kFarLength + 3;

// Fog that leaves the bridge clear (13 to 45 m from the post) and fades the drop's floor into the mist.
constexpr float kFogStart = 40, kFogEnd = 110;
constexpr Color kMistColor{0.78f, 0.80f, 0.86f, 1};
constexpr Color kSky{0.30f, 0.46f, 0.74f, 1};
constexpr Color kHorizon{0.80f, 0.84f, 0.90f, 1};

// The hall: the show's pastel set above the deck, in bands of pink, mint and cream, over a dark shaft.
constexpr Color kHallBands[] = {{0.93f, 0.55f, 0.66f, 1}, {0.55f, 0.82f, 0.74f, 1}, {0.96f, 0.90f, 0.78f, 1}};
constexpr Color kShaft{0.16f, 0.15f, 0.19f, 1};
// The bands start a little under the deck, so the platforms' edges stand against them.
constexpr float kBandsFrom = -2;
// The chasm: rock in a few browns and greys.
constexpr Color kRock[] = {{0.46f, 0.40f, 0.35f, 1}, {0.55f, 0.50f, 0.44f, 1}, {0.38f, 0.35f, 0.33f, 1}};
// The chasm's crags, x out from the side's line, their tops and their z ranges: an uneven skyline.
struct Crag {
    float dx, top, z0, z1;
};
constexpr Crag kCrags[] = {
    {0.0f, 4, -20, -4}, {1.5f, 10, -6, 8}, {-0.5f, 2, 6, 16}, {1.0f, 7, 14, 26}, {0.5f, 12, 24, 36}, {2.0f, 5, 34, 48},
};

eng::GameObject* Slab(eng::Scene& scene, eng::Transform* parent, const Vec3& centre, const Vec3& size,
                      const Color& color) {
    BlockOptions block;
    block.name = "Wall";
    block.parent = parent;
    block.position = centre;
    block.size = size;
    block.color = color;
    block.collider = false;  // looks only: nothing reaches them, and rays need not test them
    block.navigation = false;
    return Blocks::Box(scene, block);
}

void BuildHall(eng::Scene& scene, eng::Transform* parent) {
    const float length = kFrontZ - kBackZ;
    const float mid = (kFrontZ + kBackZ) / 2;
    const float shaft = kBandsFrom + BridgeLayout::kDrop;
    const float bandHeight = (kSideTop - kBandsFrom) / 3;
    const float back = 2 * kSideX + kSideThickness;
    for (const float side : {-1.0f, 1.0f}) {
        Slab(scene, parent, {side * kSideX, kBandsFrom - shaft / 2, mid}, {kSideThickness, shaft, length}, kShaft);
        for (int band = 0; band < 3; ++band) {
            const float y = kBandsFrom + bandHeight * (static_cast<float>(band) + 0.5f);
            Slab(scene, parent, {side * kSideX, y, mid}, {kSideThickness, bandHeight, length}, kHallBands[band]);
        }
    }
    Slab(scene, parent, {0, kBandsFrom - shaft / 2, kBackZ}, {back, shaft, kSideThickness}, kShaft);
    Slab(scene, parent, {0, (kSideTop + kBandsFrom) / 2, kBackZ}, {back, kSideTop - kBandsFrom, kSideThickness},
         kHallBands[0]);
}

void BuildChasm(eng::Scene& scene, eng::Transform* parent) {
    for (size_t i = 0; i < std::size(kCrags); ++i) {
        const Crag& c = kCrags[i];
        const float height = c.top + BridgeLayout::kDrop;
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * (kSideX + c.dx);
            Slab(scene, parent, {x, c.top - height / 2, (c.z0 + c.z1) / 2}, {kSideThickness * 2, height, c.z1 - c.z0},
                 kRock[(i + (side > 0 ? 1 : 0)) % std::size(kRock)]);
        }
    }
}

}  // namespace

GameMapManager* BridgeMaps::Build(eng::Scene& scene) {
    static constexpr MapVariant kVariants[] = {{"Hall", false, &BuildHall}, {"Chasm", true, &BuildChasm}};
    return MapVariants::Build(scene, {kMistColor, kFogStart, kFogEnd, kSky, kHorizon}, kVariants);
}

}  // namespace vorn
