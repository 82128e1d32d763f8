#include "content/scenes/redlight/RedLightField.h"

#include "content/prefabs/DollPrefab.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/GuardLine.h"
#include "content/scenes/kit/Palette.h"
#include "content/scenes/kit/SoldierPost.h"
#include "content/scenes/kit/Spawn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/Gamer.h"
#include "game/core/GameMap.h"
#include "game/core/GameMapManager.h"
#include "game/core/Layers.h"
#include "game/levels/redlight/Doll_Android.h"

#include <algorithm>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

constexpr float kGroundDepth = 1;
constexpr float kGroundMargin = 4;      // ground beyond the post and the doll
constexpr float kCrowdSpacingX = 1.5f;  // wide enough that the crowd sets off without shoving
constexpr float kCrowdSpacingZ = 1.2f;
constexpr float kCrowdJitter = 0.25f;
constexpr float kWallHeight = 5;
constexpr float kWallThickness = 0.6f;
constexpr float kFloorUnderLane = 0.1f;

// The two looks of the field. The fog goes with the dusk meadow, where the far end fades as in the morning mist.
struct MapLook {
    const char* name;
    Color ground;
    Color walls;
    Color lane;
    bool fog;
};
constexpr MapLook kMaps[RedLightField::kMapVariants] = {
    {"Courtyard", Palette::kCourtyardSand, Palette::kCourtyardPink, Palette::kCourtyardLane, false},
    {"Meadow", Palette::kMeadowGrass, Palette::kMeadowSky, Palette::kMeadowLane, true},
};

// A solid box that rays stop on; a navigation obstacle unless `walkable`, when its top is ground.
eng::GameObject* Block(eng::Scene& scene, const char* name, eng::Transform* parent, const Vec3& centre,
                       const Vec3& size, const Color& color, bool walkable, std::string_view layer) {
    BlockOptions block;
    block.name = name;
    block.parent = parent;
    block.position = centre;
    block.size = size;
    block.color = color;
    block.walkable = walkable;
    block.layer = layer;
    return Blocks::Box(scene, block);
}

struct Extent {
    float zMin, zMax;
    float Centre() const { return (zMin + zMax) / 2; }
    float Length() const { return zMax - zMin; }
};

// With a length of 40 the start is at 14 - 40 = -26 and the post at -36, so the ground begins at
// -40; the doll at 20 puts the far end at 26. That is 66 long, centred on -7. Ground, floor and
// walls share this extent, which keeps them in step.
Extent GroundExtent(float fieldLength) {
    return {RedLightField::PostBase(fieldLength).z - kGroundMargin,
            RedLightField::DollPosition().z + kGroundMargin + 2};
}

// Walls and ground colour of one variant; visual only, outside the walkable ground, so the mesh is the same.
eng::GameObject* BuildMap(eng::Scene& scene, eng::Transform* parent, const MapLook& look, float fieldLength) {
    eng::GameObject* map = scene.CreateGameObject(look.name, parent);
    map->AddComponent<GameMap>()->fogEnable = look.fog;
    const Extent e = GroundExtent(fieldLength);
    eng::Transform* t = &map->transform();
    // The floor lies either side of the lane rather than under it, so no pixel of the field is shaded twice; each
    // side runs a little under the lane's edge, which leaves no crack between them.
    const float laneHalf = RedLightField::kCrowdHalfWidth + 2;
    const float sideWidth = RedLightField::kHalfWidth - laneHalf + kFloorUnderLane;
    for (const float side : {-1.0f, 1.0f}) {
        Blocks::Paint(scene, "Floor", t, sideWidth, e.Length(), look.ground,
                      {side * (RedLightField::kHalfWidth - sideWidth / 2), 0.005f, e.Centre()});
    }
    Blocks::Paint(scene, "Lane", t, 2 * laneHalf, e.Length(), look.lane, {0, 0.01f, e.Centre()});
    const float x = RedLightField::kHalfWidth + kWallThickness / 2;
    for (const float side : {-1.0f, 1.0f}) {
        Block(scene, "Wall", t, {side * x, kWallHeight / 2, e.Centre()}, {kWallThickness, kWallHeight, e.Length()},
              look.walls, false, Layers::Obstacle);
    }
    Block(scene, "Wall", t, {0, kWallHeight / 2, e.zMax + kWallThickness / 2},
          {2 * x + kWallThickness, kWallHeight, kWallThickness}, look.walls, false, Layers::Obstacle);
    return map;
}

void BuildMaps(eng::Scene& scene, const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fogColor = Palette::kMist;
    rs.fogStartDistance = 25;
    rs.fogEndDistance = 110;
    rs.fog = false;
    parts.maps = scene.CreateGameObject("Maps");
    if (options.mapVariant >= 0) {
        const int pick = std::min(options.mapVariant, RedLightField::kMapVariants - 1);
        BuildMap(scene, &parts.maps->transform(), kMaps[pick], options.fieldLength);
        return;
    }
    eng::GameObject* android = scene.CreateGameObject("AndroidMaps", &parts.maps->transform());
    eng::GameObject* ios = scene.CreateGameObject("IOSMaps", &parts.maps->transform());  // the main maps serve iOS
    for (const MapLook& look : kMaps) BuildMap(scene, &android->transform(), look, options.fieldLength);
    parts.mapManager = parts.maps->AddComponent<GameMapManager>();
    parts.mapManager->androidMapsParent = android;
    parts.mapManager->iosMapsParent = ios;
}

void BuildGround(eng::Scene& scene, const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    const Extent e = GroundExtent(options.fieldLength);
    parts.ground = Block(scene, "Ground", nullptr, {0, -kGroundDepth / 2, e.Centre()},
                         {2 * RedLightField::kHalfWidth, kGroundDepth, e.Length()}, Palette::kConcrete, true,
                         Layers::GroundLayer);
    const float startZ = RedLightField::StartZ(options.fieldLength);
    parts.startArea = Blocks::Paint(scene, "StartArea", nullptr, 2 * RedLightField::kCrowdHalfWidth + 2, 0.3f,
                                    Palette::kStartPaint, {0, 0.02f, startZ});
}

void BuildDollAndLine(RedLightFieldParts& parts) {
    // The doll stands with its back to the field; its head turns.
    if (eng::GameObject* doll = Spawn::Prefab(DollPrefab::kDollName, RedLightField::DollPosition(),
                                              eng::Rotation::Identity)) {
        parts.doll = doll->GetComponent<Doll_Android>();
    }
    parts.greenLine =
        Spawn::Prefab(DollPrefab::kGreenLineName, {0, 0, RedLightField::kFinishZ}, eng::Rotation::Identity);
}

// Rows across the start area, the first on the start line, each contestant a little off the grid.
void BuildCrowd(eng::Scene& scene, const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    eng::Transform* parent = options.contestantParent;
    if (parent == nullptr) parent = &scene.CreateGameObject("Contestants")->transform();
    const int perRow = static_cast<int>(2 * RedLightField::kCrowdHalfWidth / kCrowdSpacingX) + 1;
    const float startZ = RedLightField::StartZ(options.fieldLength) - 0.5f;
    const bool keepSlot = options.playerSlot >= 0 && options.playerSlot <= options.contestantCount;
    const int slots = options.contestantCount + (keepSlot ? 1 : 0);
    for (int i = 0; i < slots; ++i) {
        const int row = i / perRow, column = i % perRow;
        const int inRow = std::min(perRow, slots - row * perRow);
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * kCrowdSpacingX;
        const float z = startZ - static_cast<float>(row) * kCrowdSpacingZ;
        if (keepSlot && i == options.playerSlot) {
            parts.playerSpot = Vec3(x, 0, z);
            continue;
        }
        const Vec3 at(x + eng::Random::Float(-kCrowdJitter, kCrowdJitter), 0,
                      z + eng::Random::Float(-kCrowdJitter, kCrowdJitter));
        if (Gamer* gamer = Spawn::Contestant(at, eng::Rotation::Identity, parent)) parts.contestants.push_back(gamer);
    }
}

// Along both sides between the start and the finish, facing across the field.
void BuildGuards(const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    const int pairs = (options.guardCount + 1) / 2;
    const float startZ = RedLightField::StartZ(options.fieldLength);
    const float x = options.guardX, finishZ = RedLightField::kFinishZ;
    const GuardLine left({-x, 0, startZ}, {-x, 0, finishZ}, {1, 0, 0}, pairs);
    const GuardLine right({x, 0, startZ}, {x, 0, finishZ}, {-1, 0, 0}, pairs);
    parts.guards = GuardLine::FillFacing(left, right, options.guardCount);
}

// Behind the start, looking straight down the field at the soldier's own height.
void BuildPost(eng::Scene& scene, const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    SoldierPostOptions site;
    site.base = RedLightField::PostBase(options.fieldLength);
    site.height = RedLightField::kPostHeight;
    site.lookAt = {site.base.x, site.height, RedLightField::kFinishZ};
    const SoldierPostParts post = SoldierPost::Build(scene, site);
    parts.post = post.post;
    parts.soldier = post.soldier;
    parts.cameraRig = post.cameraRig;
}

}  // namespace

RedLightFieldParts RedLightField::Build(eng::Scene& scene, const RedLightFieldOptions& options) {
    RedLightFieldParts parts;
    BuildMaps(scene, options, parts);
    BuildGround(scene, options, parts);
    BuildDollAndLine(parts);
    BuildCrowd(scene, options, parts);
    BuildGuards(options, parts);
    if (options.soldierPost) BuildPost(scene, options, parts);
    eng::NavMesh::Of(scene).Build();
    return parts;
}

}  // namespace vorn
