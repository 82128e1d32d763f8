#include "content/scenes/range/RangeScene.h"

#include "content/prefabs/GuardPrefab.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/Palette.h"
#include "content/scenes/kit/SoldierPost.h"
#include "content/scenes/kit/Spawn.h"
#include "content/scenes/range/RangeDirector.h"
#include "content/scenes/range/RangeLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/VornSoldier.h"
#include "game/core/CanvasRatio.h"
#include "game/core/EventManager.h"
#include "game/core/Layers.h"

#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

// Thickness of the ground box. BuildField sinks the box by half of this, which puts its top at y =
// 0.
constexpr float kGroundDepth = 1;
constexpr float kStartPitch = 9;  // degrees down: the near contestants sit just under the crosshair

// A box that shows, blocks rays and, when walkable, carries the navigation mesh; cover is cut out of it.
eng::GameObject* Block(eng::Scene& scene, const char* name, const Vec3& centre, const Vec3& size, const Color& color,
                       bool walkable, std::string_view layer) {
    BlockOptions block;
    block.name = name;
    block.position = centre;
    block.size = size;
    block.color = color;
    block.walkable = walkable;
    block.layer = layer;
    block.paint = BlockPaint::Tint;
    return Blocks::Box(scene, block);
}

void BuildField(eng::Scene& scene) {
    const float side = 2 * RangeLayout::kFieldHalfSize;
    Block(scene, "Ground", {0, -kGroundDepth / 2, side / 2 - 10}, {side, kGroundDepth, side}, Palette::kRangeGrass,
          true, Layers::GroundLayer);
    // A sand lane down the line of fire, to judge distance by.
    Blocks::Paint(scene, "Lane", nullptr, 10, 56, Palette::kRangeSand, {0, 0.01f, 26}, BlockPaint::Tint);

    Block(scene, "Wall", RangeLayout::kWallCentre, RangeLayout::kWallSize, Palette::kRangePink, false,
          Layers::Obstacle);
    Block(scene, "Crate", {-4, 0.5f, 26}, Vec3(1), Palette::kCrate, false, Layers::Obstacle);
    Block(scene, "Crate", {6, 0.6f, 36}, Vec3(1.2f), Palette::kCrate, false, Layers::Obstacle);
    Block(scene, "Barrier", {0, 1, 58}, {30, 2, 0.5f}, Palette::kRangePink, false, Layers::Obstacle);
}

void BuildLight(eng::Scene& scene) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fog = true;
    rs.fogColor = Palette::kRangeHaze;
    rs.fogStartDistance = 40;
    rs.fogEndDistance = 140;
    rs.lightDirection = {0.35f, -0.85f, 0.4f};
}

eng::Transform* BuildCanvas(eng::Scene& scene) {
    eng::GameObject* go = scene.CreateGameObject("Canvas");
    go->AddComponent<eng::CanvasScaler>();
    go->AddComponent<eng::Canvas>();
    // Drags are measured in the reference layout, so aiming feels the same on every screen.
    go->AddComponent<CanvasRatio>();
    return &go->transform();
}

void BuildHelp(eng::Transform& canvas) {
    eng::GameObject* go = canvas.gameObject().scene().CreateGameObject("Help", &canvas);
    auto* rt = go->AddComponent<eng::RectTransform>();
    // Hung from the top edge: 40 below it, 120 high and, through the negative width, 40 short of
    // either side.
    rt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 120});
    auto* text = go->AddComponent<eng::Text>();
    text->text = "SHOOTING RANGE\nDrag to aim, release to fire. M: sniper / machine gun";
    text->fontSize = 40;
    text->alignment = eng::TextAnchor::UpperCenter;
    text->color = {1, 1, 1, 0.9f};
    text->raycastTarget = false;
}

// The tower at the south edge; the soldier on it looks north down the lane.
void BuildPlayer(eng::Scene& scene, RangeDirector& director) {
    SoldierPostOptions site;
    site.base = RangeLayout::kTowerBase;
    site.height = RangeLayout::kTowerHeight;
    site.name = "Tower";
    site.paint = BlockPaint::Tint;  // as the range's other blocks
    // The body stands upright whatever it is given; the pitch only starts the aim looking down the lane.
    site.rotation = eng::Rotation::Euler(kStartPitch, 0, 0);
    site.fpsCrosshair = true;
    site.hud = true;
    const SoldierPostParts post = SoldierPost::Build(scene, site);
    director.sniperOverlay = post.sniperOverlay;
    director.fpsCrosshair = post.fpsCrosshair;
}

void BuildPeople(RangeDirector& director) {
    for (const Vec3& p : RangeLayout::kStanding) director.AddSlot(p, false);
    director.AddSlot(RangeLayout::kCovered, false);
    for (const RangeLayout::Walk& w : RangeLayout::kWalks) director.AddSlot(w.from, true, w.to);
    const eng::Quat facing = eng::Rotation::LookRotation(RangeLayout::kTowerBase - RangeLayout::kGuard);
    director.guard = Spawn::Guard(RangeLayout::kGuard, facing, nullptr, GuardPrefab::kCircleName);
}

}  // namespace

void RangeScene::Build(eng::Scene& scene) {
    scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
    BuildLight(scene);
    BuildField(scene);
    auto* director = scene.CreateGameObject("Range")->AddComponent<RangeDirector>();
    BuildPlayer(scene, *director);
    BuildPeople(*director);
    BuildHelp(*BuildCanvas(scene));
    eng::NavMesh::Of(scene).Build();
}

}  // namespace vorn
