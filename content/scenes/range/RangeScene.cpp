/*
 * Builds the shooting range: light and fog, the ground with its cover, the soldier and its
 * overlays, the guard and a line of help text. Contestants are not created here; their places go
 * to the RangeDirector as slots, along with the guard and two overlays, so the director has to
 * exist before BuildPlayer and BuildPeople run. Each block carries a collider and a navigation
 * source, and the navigation mesh is built from them at the end.
 */
#include "content/scenes/range/RangeScene.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/scenes/range/RangeDirector.h"
#include "content/scenes/range/RangeLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/VornSoldier.h"
#include "game/core/CanvasRatio.h"
#include "game/core/EventManager.h"

#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

const Color kGrass{0.55f, 0.66f, 0.42f, 1};
const Color kSand{0.86f, 0.78f, 0.60f, 1};
const Color kConcrete{0.62f, 0.63f, 0.66f, 1};
const Color kWallPink{0.93f, 0.45f, 0.60f, 1};
const Color kCrate{0.70f, 0.50f, 0.28f, 1};
const Color kFog{0.80f, 0.85f, 0.90f, 1};
// Thickness of the ground box. BuildField sinks the box by half of this, which puts its top at y =
// 0.
constexpr float kGroundDepth = 1;
constexpr float kStartPitch = 9;  // degrees down: the near contestants sit just under the crosshair

// A box that shows, blocks rays and, when walkable, carries the navigation mesh; cover is cut out of it.
eng::GameObject* Block(eng::Scene& scene, const char* name, const Vec3& centre, const Vec3& size, const Color& color,
                       bool walkable, std::string_view layer) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(centre);
    go->SetLayer(eng::LayerMask::NameToLayer(layer));
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    // The offset is zero because the box is centred on the object, as the collider is, so rays and
    // navigation meet the same shape.
    go->AddComponent<eng::NavMeshSource>()->Set(Vec3(0), size, walkable);
    auto mesh = std::make_shared<const eng::MeshData>(eng::Primitives::Box(size, Color(1)));
    go->AddComponent<eng::MeshRenderer>(mesh)->material.color = color;
    return go;
}

void BuildField(eng::Scene& scene) {
    const float side = 2 * RangeLayout::kFieldHalfSize;
    // The ground is 80 each way. Its centre is pushed forward to z = 30, so it covers z from -10
    // to 70: a little room behind the tower at -6, and ground past the barrier at 58.
    Block(scene, "Ground", {0, -kGroundDepth / 2, side / 2 - 10}, {side, kGroundDepth, side}, kGrass, true, "Ground");
    // A sand lane down the line of fire, to judge distance by.
    auto lane = std::make_shared<const eng::MeshData>(eng::Primitives::Plane(10, 56, Color(1)));
    eng::GameObject* laneGo = scene.CreateGameObject("Lane");
    // Centred here, a length of 56 covers z from -2 to 54. The slight lift keeps the lane from
    // flickering against the ground's top.
    laneGo->transform().SetPosition({0, 0.01f, 26});
    laneGo->AddComponent<eng::MeshRenderer>(lane)->material.color = kSand;

    const float h = RangeLayout::kTowerHeight;
    // A box is placed by its centre, hence half the height: 1.75 for a tower of 3.5, whose top is
    // where BuildPlayer puts the soldier.
    Block(scene, "Tower", RangeLayout::kTowerBase + Vec3(0, h / 2, 0), {2.4f, h, 2.4f}, kConcrete, false, "Obstacle");
    Block(scene, "Wall", RangeLayout::kWallCentre, RangeLayout::kWallSize, kWallPink, false, "Obstacle");
    // The crates rest on the ground at half their height, so a change of size has to change y as
    // well.
    Block(scene, "Crate", {-4, 0.5f, 26}, Vec3(1), kCrate, false, "Obstacle");
    Block(scene, "Crate", {6, 0.6f, 36}, Vec3(1.2f), kCrate, false, "Obstacle");
    Block(scene, "Barrier", {0, 1, 58}, {30, 2, 0.5f}, kWallPink, false, "Obstacle");
}

void BuildLight(eng::Scene& scene) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fog = true;
    rs.fogColor = kFog;
    // From the tower the contestants at z = 12 and 22 are less than 30 away and clear of the fog;
    // the one at 48 is about 54 away, just inside it.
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

// Returns null when the prefab is not registered, so a caller that goes on to use the object must
// check it first.
eng::GameObject* Spawn(std::string_view prefab, eng::Transform* parent) {
    if (!eng::Prefabs::Has(prefab)) {
        eng::Log::Error("The range needs the prefab '{}'", prefab);
        return nullptr;
    }
    return eng::Instantiate(prefab, parent);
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

// The overlays are canvases of their own; the camera rig finds the scope when it wakes, so it comes after them.
void BuildPlayer(RangeDirector& director) {
    Spawn(EffectPrefabs::kFXManagerName, nullptr);  // blood and impacts where the shots land
    director.sniperOverlay = Spawn("SniperOverlay", nullptr);
    director.fpsCrosshair = Spawn("FPSCrosshair", nullptr);
    Spawn("HUD", nullptr);
    Spawn("TouchToAimArea", nullptr);
    Spawn("Joystick", nullptr);
    const Vec3 post = RangeLayout::kTowerBase + Vec3(0, RangeLayout::kTowerHeight, 0);
    eng::GameObject* soldier = Spawn("Player_Soldier", nullptr);
    // Without a soldier there is nothing to place the camera rig beside.
    if (soldier == nullptr) return;
    // The body stands upright whatever it is given; the pitch only starts the aim looking down the lane.
    soldier->transform().SetPositionAndRotation(post, eng::Rotation::Euler(kStartPitch, 0, 0));
    CameraRigPrefab::SpawnBeside(soldier->transform());
}

void BuildPeople(RangeDirector& director) {
    // Eight slots in all: four standing, one behind the wall and three walkers, which start at
    // `from` and get `to` as their far end.
    for (const Vec3& p : RangeLayout::kStanding) director.AddSlot(p, false);
    director.AddSlot(RangeLayout::kCovered, false);
    for (const RangeLayout::Walk& w : RangeLayout::kWalks) director.AddSlot(w.from, true, w.to);
    // Tower minus guard is (10, 0, -30), so the guard looks back at the tower; both points have y
    // = 0, which keeps it level.
    const eng::Quat facing = eng::Rotation::LookRotation(RangeLayout::kTowerBase - RangeLayout::kGuard);
    if (eng::GameObject* guard = eng::Instantiate("VornSoldier_Circle", RangeLayout::kGuard, facing, nullptr)) {
        director.guard = guard->GetComponent<VornSoldier>();
    }
}

}  // namespace

void RangeScene::Build(eng::Scene& scene) {
    scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
    BuildLight(scene);
    BuildField(scene);
    auto* director = scene.CreateGameObject("Range")->AddComponent<RangeDirector>();
    BuildPlayer(*director);
    BuildPeople(*director);
    BuildHelp(*BuildCanvas(scene));
    // Has to follow BuildField: the ground and the cover must be there before the mesh is made
    // from them.
    eng::NavMesh::Of(scene).Build();
}

}  // namespace vorn
