#include "content/scenes/bridge/BridgeScene.h"

#include "content/prefabs/GlassPrefab.h"
#include "content/scenes/bridge/BridgeLayout.h"
#include "content/scenes/bridge/BridgeMaps.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/GuardLine.h"
#include "content/scenes/kit/LevelOffer.h"
#include "content/scenes/kit/Palette.h"
#include "content/scenes/kit/SoldierPost.h"
#include "content/scenes/kit/Spawn.h"
#include "content/scenes/shell/LevelShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "game/characters/Gamer.h"
#include "game/core/Layers.h"
#include "game/levels/bridge/GameManager_Jump_AsSoldier.h"
#include "game/levels/bridge/GlassBridgeParent.h"

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;
using L = BridgeLayout;

static_assert(BridgeScene::kFailPhases.size() == L::kContestants, "a failPhase for every contestant of the line");

constexpr Color kPlatform{0.58f, 0.58f, 0.62f, 1};
constexpr Color kSteel{0.20f, 0.22f, 0.26f, 1};
constexpr Color kPitFloor{0.10f, 0.10f, 0.12f, 1};
constexpr Color kLandingMat{0.93f, 0.55f, 0.66f, 1};
constexpr Color kEdgePaint{0.95f, 0.85f, 0.25f, 1};
// The steel under the glass: rails along the outer edges and a spine between the two panels of a row.
constexpr float kRailWidth = 0.12f, kRailDepth = 0.2f;
constexpr float kRailX = GlassPrefab::PanelOffset() + GlassPrefab::kPanelSize / 2 + kRailWidth / 2;
constexpr float kSpineWidth = 0.08f;
// The drop's floor reaches past both ends, so every look down between the panels ends on it.
constexpr float kPitWidth = 40, kPitLength = 200;

eng::GameObject* Platform(eng::Scene& scene, const char* name, float zFrom, float zTo) {
    BlockOptions block;
    block.name = name;
    block.position = {0, L::kDeckY - L::kSlabThickness / 2, (zFrom + zTo) / 2};
    block.size = {2 * L::kPlatformHalfWidth, L::kSlabThickness, zTo - zFrom};
    block.color = kPlatform;
    block.layer = Layers::GroundLayer;
    block.walkable = true;
    return Blocks::Box(scene, block);
}

// The drop: two platforms standing out of it, its floor far below, and the steel the glass rests on.
void BuildStructure(eng::Scene& scene) {
    Platform(scene, "NearPlatform", -L::kNearLength, L::kNearEdgeZ);
    Platform(scene, "FarPlatform", L::kFarEdgeZ, L::kFarEdgeZ + L::kFarLength);
    BlockOptions floor;
    floor.name = "DropFloor";
    floor.position = {0, L::kDeckY - L::kDrop - 0.5f, L::kFarEdgeZ / 2};
    floor.size = {kPitWidth, 1, kPitLength};
    floor.color = kPitFloor;
    floor.layer = Layers::GroundLayer;
    floor.navigation = false;
    Blocks::Box(scene, floor);

    eng::GameObject* steel = scene.CreateGameObject("Steel");
    const float length = L::kFarEdgeZ - L::kNearEdgeZ;
    const float midZ = (L::kFarEdgeZ + L::kNearEdgeZ) / 2;
    const float y = L::kDeckY - GlassPrefab::kThickness - kRailDepth / 2;
    BlockOptions rail;
    rail.name = "Rail";
    rail.parent = &steel->transform();
    rail.color = kSteel;
    rail.collider = false;  // bodies fall past it and shots pass it: it only carries the look
    rail.navigation = false;
    rail.size = {kRailWidth, kRailDepth, length};
    for (const float side : {-1.0f, 1.0f}) {
        rail.position = {side * kRailX, y, midZ};
        Blocks::Box(scene, rail);
    }
    rail.name = "Spine";
    rail.size = {kSpineWidth, kRailDepth, length};
    rail.position = {0, y, midZ};
    Blocks::Box(scene, rail);

    Blocks::Paint(scene, "NearEdge", nullptr, 2 * L::kPlatformHalfWidth, 0.25f, kEdgePaint,
                  {0, L::kDeckY + 0.01f, L::kNearEdgeZ - 0.2f});
    Blocks::Paint(scene, "Landing", nullptr, 4, 4, kLandingMat, L::EndPos() + Vec3(0, 0.01f, 1));
}

// The rows in bridge order under the marked root.
void BuildBridge(eng::Scene& scene, eng::Transform* controller) {
    eng::GameObject* bridge = scene.CreateGameObject(BridgeScene::kBridgeName, controller);
    bridge->AddComponent<GlassBridgeParent>();
    for (int row = 0; row < L::kRows; ++row) {
        Spawn::Prefab(GlassPrefab::kRowName, {0, L::kDeckY, L::RowZ(row)}, eng::Rotation::Identity,
                      &bridge->transform());
    }
}

// The line, first in front: the queue's origin is the jump-off spot, every contestant behind it (z < 0).
void BuildQueue(eng::Scene& scene, eng::Transform* controller) {
    eng::GameObject* queue = scene.CreateGameObject(BridgeScene::kQueueName, controller);
    queue->transform().SetPosition({0, L::kDeckY, 0});
    for (int i = 0; i < L::kContestants; ++i) {
        const float x = eng::Random::Float(-L::kQueueJitter, L::kQueueJitter);
        const Vec3 at(x, L::kDeckY, -L::kQueueSpacing * static_cast<float>(i + 1));
        if (Gamer* gamer = Spawn::Contestant(at, eng::Rotation::Identity, &queue->transform())) {
            gamer->failPhase = BridgeScene::kFailPhases[static_cast<size_t>(i)];
        }
    }
}

void BuildGuards() {
    const float nearZ = L::kNearEdgeZ - L::kGuardInset;
    const float farZ = L::kFarEdgeZ + L::kGuardInset;
    const GuardLine nearLine({-2 * L::kGuardX, L::kDeckY, nearZ}, {2 * L::kGuardX, L::kDeckY, nearZ}, {0, 0, 1}, 2);
    const GuardLine farLine({-2 * L::kGuardX, L::kDeckY, farZ}, {2 * L::kGuardX, L::kDeckY, farZ}, {0, 0, -1}, 2);
    GuardLine::FillFacing(nearLine, farLine, L::kGuards);
}

void BuildPost(eng::Scene& scene) {
    SoldierPostOptions post;
    post.base = {0, L::kDeckY, L::kPostZ};
    post.height = L::kPostHeight;
    post.lookAt = L::PostLookAt();
    SoldierPost::Build(scene, post);
}

}  // namespace

void BridgeScene::Build(eng::Scene& scene) {
    // The shell first: it makes the scene's bus, which everything below registers on when it wakes.
    LevelShell::Build(scene, LevelShellOptions{});
    BridgeMaps::Build(scene);
    eng::GameObject* controller = scene.CreateGameObject(kControllerName);
    auto* manager = controller->AddComponent<GameManager_Jump_AsSoldier>();
    manager->endPos = L::EndPos();
    LevelOffer::Author(*manager, kOffer);
    BuildQueue(scene, &controller->transform());
    BuildBridge(scene, &controller->transform());
    BuildStructure(scene);
    BuildGuards();
    BuildPost(scene);
    eng::NavMesh::Of(scene).Build();
}

}  // namespace vorn
