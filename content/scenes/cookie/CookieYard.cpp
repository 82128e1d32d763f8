#include "content/scenes/cookie/CookieYard.h"

#include "content/prefabs/CookiePrefab.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/GuardLine.h"
#include "content/scenes/kit/Palette.h"
#include "content/scenes/kit/SoldierPost.h"
#include "content/scenes/kit/Spawn.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/Gamer.h"
#include "game/characters/VornSoldier.h"
#include "game/core/GameMap.h"
#include "game/core/GameMapManager.h"
#include "game/core/Layers.h"
#include "game/levels/cookie/GameManager_Sugar.h"
#include "game/levels/cookie/LaserTracker.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

constexpr float kGroundDepth = 1;
constexpr float kWallHeight = 6;  // higher than a runner's head seen from the post: the yard ends there
constexpr float kWallThickness = 0.6f;
constexpr float kSeatJitter = 0.12f;    // nobody sits quite on the grid
constexpr float kMatMargin = 1.2f;      // the painted mat runs this far past the outer places
constexpr float kBarrierHeight = 1.1f;  // waist high: it keeps the runners in and the view over it clear
constexpr float kApronBeyondPost = 4;   // floor behind the post, for the menu's view round the soldier

// The two looks of the yard: a sunny playground, and an indoor hall whose far walls fade into haze.
struct MapLook {
    const char* name;
    Color floor;
    Color mat;
    Color walls;
    Color trim;
    bool fog;
};
const MapLook kMaps[CookieYard::kMapVariants] = {
    {"Playground",
     Palette::kCourtyardSand,
     {0.95f, 0.86f, 0.62f, 1},
     Palette::kCourtyardPink,
     {0.98f, 0.93f, 0.80f, 1},
     false},
    {"Hall",
     {0.55f, 0.66f, 0.78f, 1},
     {0.85f, 0.88f, 0.92f, 1},
     {0.96f, 0.82f, 0.38f, 1},
     {0.55f, 0.72f, 0.86f, 1},
     true},
};
const Color kHaze{0.86f, 0.86f, 0.84f, 1};
// The rows, 20 to 30 m from the post, stay clear; the far wall and the sky beyond it soften.
constexpr float kFogStart = 30, kFogEnd = 90;

eng::GameObject* Wall(eng::Scene& scene, eng::Transform* parent, const Vec3& centre, const Vec3& size,
                      const Color& color) {
    BlockOptions block;
    block.name = "Wall";
    block.parent = parent;
    block.position = centre;
    block.size = size;
    block.color = color;
    block.layer = Layers::Obstacle;
    return Blocks::Box(scene, block);
}

// The four cookie shapes, big, on the far wall behind the rows, facing the post: a circle, a triangle, a star
// (two triangles, one turned half a point) and a diamond.
void PaintShapes(eng::Scene& scene, eng::Transform* parent, const Color& color, float wallZ) {
    struct Layer {
        int sides;
        float turn;
    };
    const std::vector<std::vector<Layer>> kShapes = {{{24, 0}}, {{3, -90}}, {{3, -90}, {3, 90}}, {{4, 0}}};
    // Big enough to read from the post without the scope, half way up the wall, a wall's width apart.
    constexpr float kRadius = 1.6f, kGap = 5, kHeight = 3.2f;
    for (size_t i = 0; i < kShapes.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * kGap;
        for (const Layer& layer : kShapes[i]) {
            eng::GameObject* shape = Blocks::Visual(
                scene, "Shape", parent, eng::Primitives::Disc(kRadius, color, layer.sides), {x, kHeight, wallZ});
            // The disc faces up; turned about x it faces the post.
            shape->transform().SetRotation(eng::Rotation::Euler(-90, 0, 0) * eng::Rotation::Euler(0, layer.turn, 0));
        }
    }
}

// Floor paint inside and round the yard, a mat under the rows with a stripe round it, the walls (tall on three
// sides, a low barrier toward the post): looks only, apart from the walls, which are the same in every variant,
// so the navigation mesh is too.
void BuildMap(eng::Scene& scene, eng::Transform* parent, const MapLook& look, const CookieYardOptions& o) {
    eng::GameObject* map = scene.CreateGameObject(look.name, parent);
    map->AddComponent<GameMap>()->fogEnable = look.fog;
    eng::Transform* t = &map->transform();
    const float width = 2 * CookieYard::kHalfWidth, depth = CookieYard::kFarZ - CookieYard::kNearZ;
    const float midZ = (CookieYard::kFarZ + CookieYard::kNearZ) / 2;
    Blocks::Paint(scene, "Floor", t, width, depth, look.floor, {0, 0.005f, midZ});
    const float apronDepth = CookieYard::kNearZ - (CookieYard::kPostZ - kApronBeyondPost);
    Blocks::Paint(scene, "Apron", t, width + 2 * kWallThickness, apronDepth, look.floor,
                  {0, 0.005f, CookieYard::kNearZ - apronDepth / 2});
    const Vec3 front = CookieYard::Seat(o, 0, 0), back = CookieYard::Seat(o, o.rows - 1, o.perRow - 1);
    const float matW = back.x - front.x + 2 * kMatMargin, matD = back.z - front.z + 2 * kMatMargin;
    const Vec3 mid = (front + back) * 0.5f;
    Blocks::Paint(scene, "Stripe", t, matW + 0.4f, matD + 0.4f, look.trim, {mid.x, 0.01f, mid.z});
    Blocks::Paint(scene, "Mat", t, matW, matD, look.mat, {mid.x, 0.015f, mid.z});
    const float sideX = CookieYard::kHalfWidth + kWallThickness / 2;
    const float h = kWallHeight / 2;
    for (const float side : {-1.0f, 1.0f}) {
        Wall(scene, t, {side * sideX, h, midZ}, {kWallThickness, kWallHeight, depth + 2 * kWallThickness}, look.walls);
    }
    const float across = width + 2 * kWallThickness;
    Wall(scene, t, {0, h, CookieYard::kFarZ + kWallThickness / 2}, {across, kWallHeight, kWallThickness}, look.walls);
    Wall(scene, t, {0, kBarrierHeight / 2, CookieYard::kNearZ - kWallThickness / 2},
         {across, kBarrierHeight, kWallThickness}, look.trim);
    PaintShapes(scene, t, look.trim, CookieYard::kFarZ - 0.01f);
}

void BuildMaps(eng::Scene& scene, const CookieYardOptions& options, CookieYardParts& parts) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fogColor = kHaze;
    rs.fogStartDistance = kFogStart;
    rs.fogEndDistance = kFogEnd;
    rs.fog = false;
    parts.maps = scene.CreateGameObject("Maps");
    if (options.mapVariant >= 0) {
        BuildMap(scene, &parts.maps->transform(), kMaps[std::min(options.mapVariant, CookieYard::kMapVariants - 1)],
                 options);
        return;
    }
    eng::GameObject* android = scene.CreateGameObject("AndroidMaps", &parts.maps->transform());
    eng::GameObject* ios = scene.CreateGameObject("IOSMaps", &parts.maps->transform());  // the main maps serve iOS
    for (const MapLook& look : kMaps) BuildMap(scene, &android->transform(), look, options);
    parts.mapManager = parts.maps->AddComponent<GameMapManager>();
    parts.mapManager->androidMapsParent = android;
    parts.mapManager->iosMapsParent = ios;
}

void BuildGround(eng::Scene& scene, CookieYardParts& parts) {
    BlockOptions ground;
    ground.name = "Ground";
    const float depth = CookieYard::kFarZ - CookieYard::kNearZ;
    ground.position = {0, -kGroundDepth / 2, (CookieYard::kFarZ + CookieYard::kNearZ) / 2};
    ground.size = {2 * CookieYard::kHalfWidth, kGroundDepth, depth};
    ground.layer = Layers::GroundLayer;
    ground.walkable = true;
    parts.ground = Blocks::Box(scene, ground);
}

// Each contestant sits over its tin from the first frame, so the rows are carving before play starts; its
// clip runs at its own pace once it wakes.
void BuildRows(eng::Scene& scene, const CookieYardOptions& options, CookieYardParts& parts) {
    eng::Transform* parent = options.rowParent;
    if (parent == nullptr) parent = &scene.CreateGameObject("Contestants")->transform();
    const eng::Quat facing = eng::Rotation::LookRotation({0, 0, -1});
    for (int row = 0; row < options.rows; ++row) {
        eng::GameObject* rowObject = scene.CreateGameObject("Row " + std::to_string(row + 1), parent);
        parts.rows.push_back(rowObject);
        for (int column = 0; column < options.perRow; ++column) {
            const Vec3 seat =
                CookieYard::Seat(options, row, column) +
                Vec3(eng::Random::Float(-kSeatJitter, kSeatJitter), 0, eng::Random::Float(-kSeatJitter, kSeatJitter));
            Gamer* gamer = Spawn::Contestant(seat, facing, &rowObject->transform());
            if (gamer == nullptr) continue;
            if (eng::Animator* a = gamer->animator()) a->Play(GameManager_Sugar::kCarveState);
            parts.contestants.push_back(gamer);
            const Vec3 tin = seat + Vec3(0, 0, -CookieYard::kTinAhead);
            if (eng::GameObject* go = Spawn::Prefab(CookiePrefab::kTinName, tin, facing, &rowObject->transform())) {
                parts.tins.push_back(go);
            }
        }
    }
}

LaserTracker* AddLaserTracker(VornSoldier& guard) {
    eng::GameObject* go = eng::GameObject::Create("LaserTracker", &guard.transform());
    go->transform().SetLocalPosition(CookieYard::kLaserFromGuard);
    auto* sound = go->AddComponent<eng::AudioSource>();
    sound->SetPlayOnAwake(false);
    auto* tracker = go->AddComponent<LaserTracker>();
    tracker->laserPrefab = std::string(CookiePrefab::kLaserName);
    tracker->audioClip_main = eng::SoundBank::Get("warning_beep");
    tracker->audioClip_ios = eng::SoundBank::Get("aim");
    return tracker;
}

// Both sides of the rows, facing across them; the first guard of each side carries a laser tracker.
void BuildGuards(const CookieYardOptions& options, CookieYardParts& parts) {
    const Vec3 front = CookieYard::Seat(options, 0, 0), back = CookieYard::Seat(options, options.rows - 1, 0);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * CookieYard::kGuardX;
        const GuardLine line({x, 0, front.z}, {x, 0, back.z}, {-side, 0, 0}, options.guardsPerSide);
        const std::vector<VornSoldier*> guards = line.Fill();
        parts.guards.insert(parts.guards.end(), guards.begin(), guards.end());
        if (!guards.empty()) parts.lasers.push_back(AddLaserTracker(*guards.front()));
    }
}

void BuildPost(eng::Scene& scene, const CookieYardOptions& options, CookieYardParts& parts) {
    SoldierPostOptions post;
    post.base = {0, 0, CookieYard::kPostZ};
    post.height = CookieYard::kPostHeight;
    const Vec3 front = CookieYard::Seat(options, 0, 0), back = CookieYard::Seat(options, options.rows - 1, 0);
    post.lookAt = {0, 0, (front.z + back.z) / 2};
    const SoldierPostParts built = SoldierPost::Build(scene, post);
    parts.soldier = built.soldier;
    parts.cameraRig = built.cameraRig;
}

}  // namespace

Vec3 CookieYard::Seat(const CookieYardOptions& options, int row, int column) {
    const float stagger = row % 2 == 0 ? -0.25f : 0.25f;
    const float x = (static_cast<float>(column) - static_cast<float>(options.perRow - 1) / 2 + stagger) * kSpacingX;
    const float z = (static_cast<float>(row) - static_cast<float>(options.rows - 1) / 2) * kSpacingZ;
    return {x, 0, z};
}

CookieYardParts CookieYard::Build(eng::Scene& scene, const CookieYardOptions& options) {
    CookieYardParts parts;
    BuildMaps(scene, options, parts);
    BuildGround(scene, parts);
    BuildRows(scene, options, parts);
    BuildGuards(options, parts);
    BuildPost(scene, options, parts);
    eng::NavMesh::Of(scene).Build();
    return parts;
}

}  // namespace vorn
