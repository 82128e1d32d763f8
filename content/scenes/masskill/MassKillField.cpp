#include "content/scenes/masskill/MassKillField.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/DollPrefab.h"
#include "content/prefabs/WeaponPrefabs.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/Palette.h"
#include "content/scenes/kit/SoldierPost.h"
#include "content/scenes/kit/Spawn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/Gamer.h"
#include "game/characters/Player_Soldier.h"
#include "game/core/Layers.h"

#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

constexpr float kGroundDepth = 1;
constexpr float kApronBeyondPost = 6;  // grass behind the post, for the view round the soldier
constexpr float kWallThickness = 0.6f;
constexpr float kSideWallHeight = 2.5f;  // low along the sides: the field reads as open
constexpr float kEndWallHeight = 4;      // the wall at the end stands out as the runners' goal
constexpr float kJitter = 0.2f;          // nobody stands quite on the grid
constexpr float kLaneHalfWidth = 9;      // a mown lane down the middle, to judge distance by
constexpr float kLaneStripeDepth = 0.5f;
constexpr float kLaneStripeEvery = 10;  // metres between the white distance stripes

const Color kGrass = Palette::kRangeGrass;
const Color kLane = Palette::kMeadowLane;
const Color kWall = Palette::kRangePink;
// The haze swallows the far end's wall only a little, so the runners stay readable all the way.
constexpr float kFogStart = 45, kFogEnd = 150;

float NearZ() { return MassKillField::kPostZ - kApronBeyondPost; }
float FarZ() { return MassKillField::kWallZ; }

eng::GameObject* Wall(eng::Scene& scene, const Vec3& centre, const Vec3& size) {
    BlockOptions block;
    block.name = "Wall";
    block.position = centre;
    block.size = size;
    block.color = kWall;
    block.layer = Layers::Obstacle;
    return Blocks::Box(scene, block);
}

void BuildGround(eng::Scene& scene, MassKillFieldParts& parts) {
    const float depth = FarZ() - NearZ(), midZ = (FarZ() + NearZ()) / 2;
    BlockOptions ground;
    ground.name = "Ground";
    ground.position = {0, -kGroundDepth / 2, midZ};
    ground.size = {2 * MassKillField::kHalfWidth, kGroundDepth, depth};
    ground.color = kGrass;
    ground.layer = Layers::GroundLayer;
    ground.walkable = true;
    parts.ground = Blocks::Box(scene, ground);

    eng::Transform* t = &scene.CreateGameObject("Markings")->transform();
    Blocks::Paint(scene, "Lane", t, 2 * kLaneHalfWidth, depth, kLane, {0, 0.01f, midZ});
    for (float z = MassKillField::kCrowdFrontZ + kLaneStripeEvery; z < MassKillField::kFinishZ; z += kLaneStripeEvery) {
        Blocks::Paint(scene, "Stripe", t, 2 * kLaneHalfWidth, kLaneStripeDepth, Palette::kStartPaint, {0, 0.015f, z});
    }
    const float sideX = MassKillField::kHalfWidth + kWallThickness / 2;
    for (const float side : {-1.0f, 1.0f}) {
        Wall(scene, {side * sideX, kSideWallHeight / 2, midZ}, {kWallThickness, kSideWallHeight, depth});
    }
    Wall(scene, {0, kEndWallHeight / 2, FarZ() + kWallThickness / 2},
         {2 * (sideX + kWallThickness / 2), kEndWallHeight, kWallThickness});
}

// The red-light levels' finish line, deepened to reach a step either side of the painted line.
void BuildFinishLine(MassKillFieldParts& parts) {
    parts.finishLine =
        Spawn::Prefab(DollPrefab::kGreenLineName, {0, 0, MassKillField::kFinishZ}, eng::Rotation::Identity);
    if (parts.finishLine == nullptr) return;
    if (auto* box = parts.finishLine->GetComponent<eng::BoxCollider>()) {
        const Vec3 size = box->size();
        box->SetSize({size.x, size.y, 2 * MassKillField::kFinishReach});
    }
}

void BuildCrowd(eng::Scene& scene, const MassKillFieldOptions& options, MassKillFieldParts& parts) {
    eng::Transform* parent = options.crowdParent;
    if (parent == nullptr) parent = &scene.CreateGameObject("Runners")->transform();
    for (int row = 0; row < options.rows; ++row) {
        for (int column = 0; column < options.perRow; ++column) {
            const Vec3 at = MassKillField::Place(options, row, column) +
                            Vec3(eng::Random::Float(-kJitter, kJitter), 0, eng::Random::Float(-kJitter, kJitter));
            // Facing down the field, toward the line they will run for.
            if (Gamer* gamer = Spawn::Contestant(at, eng::Rotation::Identity, parent))
                parts.contestants.push_back(gamer);
        }
    }
}

// The soldier holds the machine gun from the start; the crosshair replaces the scope, and the first-person gun
// sits under the camera (hidden until the first aim).
void BuildPost(eng::Scene& scene, MassKillFieldParts& parts) {
    SoldierPostOptions site;
    site.base = MassKillField::PostBase();
    site.height = MassKillField::kPostHeight;
    site.rotation = eng::Rotation::Euler(MassKillField::kStartPitch, 0, 0);
    site.fpsCrosshair = true;
    const SoldierPostParts post = SoldierPost::Build(scene, site);
    parts.soldier = post.soldier;
    parts.cameraRig = post.cameraRig;
    parts.fpsCrosshair = post.fpsCrosshair;
    if (post.sniperOverlay != nullptr) post.sniperOverlay->SetActive(false);
    if (auto* soldier = post.soldier != nullptr ? post.soldier->GetComponent<Player_Soldier>() : nullptr) {
        soldier->overrideWeaponPrefab = true;
        soldier->weaponPrefab = std::string(WeaponPrefabs::kMachineGunName);
    }
    eng::Transform* camera =
        post.cameraRig != nullptr ? post.cameraRig->transform().Find(CameraRigPrefab::kCameraName) : nullptr;
    if (camera != nullptr) parts.firstPersonGun = Spawn::Prefab(WeaponPrefabs::kFPSMachineGunName, camera);
}

void BuildLight(eng::Scene& scene) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fog = true;
    rs.fogColor = Palette::kRangeHaze;
    rs.fogStartDistance = kFogStart;
    rs.fogEndDistance = kFogEnd;
}

}  // namespace

Vec3 MassKillField::Place(const MassKillFieldOptions& options, int row, int column) {
    const float x = (static_cast<float>(column) - static_cast<float>(options.perRow - 1) / 2) * kSpacingX;
    return {x, 0, options.frontZ.value_or(kCrowdFrontZ) - static_cast<float>(row) * kSpacingZ};
}

MassKillFieldParts MassKillField::Build(eng::Scene& scene, const MassKillFieldOptions& options) {
    MassKillFieldParts parts;
    BuildLight(scene);
    BuildGround(scene, parts);
    BuildFinishLine(parts);
    BuildCrowd(scene, options, parts);
    BuildPost(scene, parts);
    eng::NavMesh::Of(scene).Build();
    return parts;
}

}  // namespace vorn
