/*
 * Lays out the red-light field along z from one number, the field length: the finish line and the
 * doll stay put, while the start line, crowd, guards and post are worked out from it. Build runs
 * the steps in a fixed order, and they record what they made in one shared RedLightFieldParts that
 * goes back to the caller. The navigation mesh is built at the end, once ground, walls and post
 * are in place. A missing prefab is logged and leaves its pointer null or its list shorter, so
 * callers must check what they get.
 */
#include "content/scenes/redlight/RedLightField.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/ContestantPrefab.h"
#include "content/prefabs/DollPrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/GuardPrefab.h"
#include "content/prefabs/ScopePrefabs.h"
#include "content/prefabs/SoldierPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/Gamer.h"
#include "game/characters/VornSoldier.h"
#include "game/core/GameMap.h"
#include "game/core/GameMapManager.h"
#include "game/levels/redlight/Doll_Android.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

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
// Indexed by RedLightFieldOptions::mapVariant. The array size is kMapVariants, so a new look needs
// that raised too; raised without an entry here, it would leave a look with a null name.
constexpr MapLook kMaps[RedLightField::kMapVariants] = {
    {"Courtyard", {0.86f, 0.76f, 0.56f, 1}, {0.93f, 0.55f, 0.66f, 1}, {0.80f, 0.70f, 0.50f, 1}, false},
    {"Meadow", {0.50f, 0.64f, 0.40f, 1}, {0.55f, 0.72f, 0.86f, 1}, {0.60f, 0.70f, 0.46f, 1}, true},
};
const Color kConcrete{0.62f, 0.63f, 0.66f, 1};
const Color kStartPaint{0.95f, 0.95f, 0.92f, 1};
const Color kFog{0.82f, 0.85f, 0.88f, 1};

// For things that are only seen: no collider and no navigation source, so they neither stop rays
// nor change where people can walk.
eng::GameObject* Visual(const char* name, eng::Transform* parent, eng::MeshData mesh, const Vec3& at) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    go->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(std::move(mesh)));
    return go;
}

// A solid box that rays stop on; a navigation obstacle unless `walkable`, when its top is ground.
eng::GameObject* Block(eng::Scene& scene, const char* name, eng::Transform* parent, const Vec3& centre,
                       const Vec3& size, const Color& color, bool walkable, std::string_view layer) {
    eng::GameObject* go = scene.CreateGameObject(name, parent);
    go->transform().SetPosition(centre);
    go->SetLayer(eng::LayerMask::NameToLayer(layer));
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    go->AddComponent<eng::NavMeshSource>()->Set(Vec3(0), size, walkable);
    go->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(eng::Primitives::Box(size, color)));
    return go;
}

// Returns null when the prefab is not registered. The crowd and the guards call this once per
// figure, so a missing prefab is logged that many times.
eng::GameObject* Spawn(std::string_view prefab, const Vec3& at, const eng::Quat& rotation, eng::Transform* parent) {
    if (!eng::Prefabs::Has(prefab)) {
        eng::Log::Error("The red-light field needs the prefab '{}'", prefab);
        return nullptr;
    }
    return eng::Instantiate(prefab, at, rotation, parent);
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
    // The choice is only recorded on the map; the scene's own fog setting is not touched here.
    map->AddComponent<GameMap>()->fogEnable = look.fog;
    const Extent e = GroundExtent(fieldLength);
    eng::Transform* t = &map->transform();
    // The floor lies either side of the lane rather than under it, so no pixel of the field is shaded twice; each
    // side runs a little under the lane's edge, which leaves no crack between them.
    const float laneHalf = RedLightField::kCrowdHalfWidth + 2;
    // The lane's half width is 11, so a strip is 22 - 11 + 0.1 = 11.1 wide. Centred at 16.45 it
    // runs from 10.9 to 22, flush with the ground's outer edge.
    const float sideWidth = RedLightField::kHalfWidth - laneHalf + kFloorUnderLane;
    for (const float side : {-1.0f, 1.0f}) {
        // The flat layers are stacked by small steps in height: ground 0, floor 0.005, lane 0.01,
        // start strip 0.02. Where two overlap, the higher one shows without flicker.
        Visual("Floor", t, eng::Primitives::Plane(sideWidth, e.Length(), look.ground),
               {side * (RedLightField::kHalfWidth - sideWidth / 2), 0.005f, e.Centre()});
    }
    Visual("Lane", t, eng::Primitives::Plane(2 * laneHalf, e.Length(), look.lane), {0, 0.01f, e.Centre()});
    // Half a thickness past the edge, so the inner faces stand at 22 on either side and take
    // nothing from the walkable ground.
    const float x = RedLightField::kHalfWidth + kWallThickness / 2;
    for (const float side : {-1.0f, 1.0f}) {
        Block(scene, "Wall", t, {side * x, kWallHeight / 2, e.Centre()}, {kWallThickness, kWallHeight, e.Length()},
              look.walls, false, "Obstacle");
    }
    // Wide enough to close the corners: 2 * 22.3 + 0.6 = 45.2 reaches the outer faces of the side
    // walls. The end behind the post gets no wall.
    Block(scene, "Wall", t, {0, kWallHeight / 2, e.zMax + kWallThickness / 2},
          {2 * x + kWallThickness, kWallHeight, kWallThickness}, look.walls, false, "Obstacle");
    return map;
}

void BuildMaps(eng::Scene& scene, const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fogColor = kFog;
    rs.fogStartDistance = 25;
    rs.fogEndDistance = 110;
    // Fog starts switched off; its colour and range are ready for when it is turned on.
    rs.fog = false;
    parts.maps = scene.CreateGameObject("Maps");
    if (options.mapVariant >= 0) {
        // A number past the end is held to the last look, so 5 gives 1. This path returns without
        // a map manager.
        const int pick = std::min(options.mapVariant, RedLightField::kMapVariants - 1);
        BuildMap(scene, &parts.maps->transform(), kMaps[pick], options.fieldLength);
        return;
    }
    eng::GameObject* android = scene.CreateGameObject("AndroidMaps", &parts.maps->transform());
    eng::GameObject* ios = scene.CreateGameObject("IOSMaps", &parts.maps->transform());  // the main maps serve iOS
    // Both looks are built on the same spot for the manager to choose between; IOSMaps is given no
    // children here.
    for (const MapLook& look : kMaps) BuildMap(scene, &android->transform(), look, options.fieldLength);
    parts.mapManager = parts.maps->AddComponent<GameMapManager>();
    parts.mapManager->androidMapsParent = android;
    parts.mapManager->iosMapsParent = ios;
}

void BuildGround(eng::Scene& scene, const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    const Extent e = GroundExtent(options.fieldLength);
    // Sunk by half its depth, so its top is y = 0, the height at which the crowd, guards, doll and
    // finish line are placed.
    parts.ground = Block(scene, "Ground", nullptr, {0, -kGroundDepth / 2, e.Centre()},
                         {2 * RedLightField::kHalfWidth, kGroundDepth, e.Length()}, kConcrete, true, "Ground");
    const float startZ = RedLightField::StartZ(options.fieldLength);
    parts.startArea = Visual("StartArea", nullptr,
                             eng::Primitives::Plane(2 * RedLightField::kCrowdHalfWidth + 2, 0.3f, kStartPaint),
                             {0, 0.02f, startZ});
}

void BuildDollAndLine(RedLightFieldParts& parts) {
    // The doll stands with its back to the field; its head turns.
    if (eng::GameObject* doll = Spawn(DollPrefab::kDollName, RedLightField::DollPosition(), eng::Rotation::Identity,
                                      nullptr)) {
        parts.doll = doll->GetComponent<Doll_Android>();
    }
    parts.greenLine =
        Spawn(DollPrefab::kGreenLineName, {0, 0, RedLightField::kFinishZ}, eng::Rotation::Identity, nullptr);
}

// Rows across the start area, the first on the start line, each contestant a little off the grid.
void BuildCrowd(eng::Scene& scene, const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    eng::Transform* parent = options.contestantParent;
    if (parent == nullptr) parent = &scene.CreateGameObject("Contestants")->transform();
    // The + 1 counts both ends: 18 / 1.5 = 12 gaps make 13 places, from x = -9 to 9.
    const int perRow = static_cast<int>(2 * RedLightField::kCrowdHalfWidth / kCrowdSpacingX) + 1;
    // Half a unit behind the line is twice the jitter, so a contestant moved forward by the full
    // 0.25 still starts behind it.
    const float startZ = RedLightField::StartZ(options.fieldLength) - 0.5f;
    for (int i = 0; i < options.contestantCount; ++i) {
        const int row = i / perRow, column = i % perRow;
        // The last row may be short and is centred by its own count. With 32 contestants the rows
        // hold 13, 13 and 6, and those six stand around x = -3.75 to 3.75.
        const int inRow = std::min(perRow, options.contestantCount - row * perRow);
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * kCrowdSpacingX;
        const float z = startZ - static_cast<float>(row) * kCrowdSpacingZ;
        const Vec3 at(x + eng::Random::Float(-kCrowdJitter, kCrowdJitter), 0,
                      z + eng::Random::Float(-kCrowdJitter, kCrowdJitter));
        if (eng::GameObject* go = Spawn(ContestantPrefab::kName, at, eng::Rotation::Identity, parent)) {
            // Only objects with a Gamer go in, so the list holds no nulls but can be shorter than
            // contestantCount.
            if (Gamer* gamer = go->GetComponent<Gamer>()) parts.contestants.push_back(gamer);
        }
    }
}

// Along both sides between the start and the finish, facing across the field.
void BuildGuards(const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    // Rounded up, so that an odd guard has a place too: 3 guards make 2 pairs, the last without a
    // partner. With no guards this is 0, but the loop that divides by it never runs.
    const int pairs = (options.guardCount + 1) / 2;
    const float startZ = RedLightField::StartZ(options.fieldLength);
    for (int i = 0; i < options.guardCount; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Both guards of a pair share i / 2 and so stand level with each other, in the middle of
        // an equal share of the field. Four guards give t = 0.25 and 0.75, which is z = -16 and 4
        // on a field of 40.
        const float t = (static_cast<float>(i / 2) + 0.5f) / static_cast<float>(pairs);
        const Vec3 at(side * RedLightField::kGuardX, 0, startZ + t * (RedLightField::kFinishZ - startZ));
        const eng::Quat facing = eng::Rotation::LookRotation({-side, 0, 0});
        if (eng::GameObject* go = Spawn(GuardPrefab::kName, at, facing, nullptr)) {
            if (VornSoldier* guard = go->GetComponent<VornSoldier>()) parts.guards.push_back(guard);
        }
    }
}

// The overlays are canvases of their own, and the camera rig finds the scope when it wakes: they come first.
void BuildPost(eng::Scene& scene, const RedLightFieldOptions& options, RedLightFieldParts& parts) {
    const Vec3 base = RedLightField::PostBase(options.fieldLength);
    const float h = RedLightField::kPostHeight;
    // Centred at half its height, the post stands on the ground with its top at 4.5, where the
    // soldier is put.
    parts.post = Block(scene, "Post", nullptr, base + Vec3(0, h / 2, 0), {2.4f, h, 2.4f}, kConcrete, false, "Obstacle");
    Spawn(EffectPrefabs::kFXManagerName, Vec3(0), eng::Rotation::Identity, nullptr);
    Spawn(ScopePrefabs::kSniperOverlayName, Vec3(0), eng::Rotation::Identity, nullptr);
    Spawn(ScopePrefabs::kTouchToAimAreaName, Vec3(0), eng::Rotation::Identity, nullptr);
    Spawn(ScopePrefabs::kJoystickName, Vec3(0), eng::Rotation::Identity, nullptr);
    parts.soldier = Spawn(SoldierPrefab::kName, base + Vec3(0, h, 0), eng::Rotation::Identity, nullptr);
    // Without a soldier parts.cameraRig stays null.
    if (parts.soldier != nullptr) parts.cameraRig = CameraRigPrefab::SpawnBeside(parts.soldier->transform());
}

}  // namespace

RedLightFieldParts RedLightField::Build(eng::Scene& scene, const RedLightFieldOptions& options) {
    RedLightFieldParts parts;
    BuildMaps(scene, options, parts);
    BuildGround(scene, options, parts);
    BuildDollAndLine(parts);
    BuildCrowd(scene, options, parts);
    BuildGuards(options, parts);
    BuildPost(scene, options, parts);
    eng::NavMesh::Of(scene).Build();
    return parts;
}

}  // namespace vorn
