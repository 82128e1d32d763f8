/*
 * Assembles the carving room in one pass: the map variants with their cookies, the shared ground
 * and tin, the neighbouring carvers, and a line of guards. A table of looks drives the variants,
 * and an entry's index is the variant number used for building and for looking up a shape. The
 * helpers share no state beyond the parts struct, which they fill as they go for the caller to
 * wire up. Positions come from the layout constants, so the seat, tin, cookie and guards stay
 * aligned when those change.
 */
#include "content/scenes/cookiegamer/CookieGamerRoom.h"

#include "content/prefabs/CarvingCookiePrefab.h"
#include "content/prefabs/CookiePrefab.h"
#include "content/scenes/cookiegamer/CookieGamerLayout.h"
#include "content/scenes/kit/Blocks.h"
#include "content/scenes/kit/GuardLine.h"
#include "content/scenes/kit/Palette.h"
#include "content/scenes/kit/Spawn.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Mannequin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/VornSoldier.h"
#include "game/core/GameMap.h"
#include "game/core/GameMapManager.h"
#include "game/core/Layers.h"
#include "game/levels/cookiegamer/Cookie.h"

#include <algorithm>
#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;
using L = CookieGamerLayout;

// The looks of the room, one to each cookie shape.
struct MapLook {
    const char* name;
    Color floor;
    Color walls;
    Color trim;
    bool fog;
    // Picks both the outline painted on the wall and the cookie prefab, so the two can't disagree.
    CarvingShape shape;
};
// The order matters: it fixes the variant numbers and the order of the cookies handed back. The
// array's length is kMapVariants, so a new look needs that constant raised too; a length beyond
// the entries given would leave zeroed looks with a null name.
const MapLook kMaps[CookieGamerRoom::kMapVariants] = {
    {"Playground",
     Palette::kCourtyardSand,
     Palette::kCourtyardPink,
     {0.98f, 0.93f, 0.80f, 1},
     false,
     CarvingShape::Circle},
    {"Hall",
     {0.55f, 0.66f, 0.78f, 1},
     {0.96f, 0.82f, 0.38f, 1},
     {0.55f, 0.72f, 0.86f, 1},
     true,
     CarvingShape::Triangle},
    {"Garden", Palette::kMeadowGrass, Palette::kMeadowSky, {0.96f, 0.96f, 0.90f, 1}, false, CarvingShape::Star},
    {"Dormitory", {0.62f, 0.60f, 0.66f, 1}, Palette::kTeal, {0.93f, 0.55f, 0.66f, 1}, true, CarvingShape::Umbrella},
};
const Color kHaze{0.86f, 0.86f, 0.84f, 1};
constexpr float kFogStart = 4, kFogEnd = 14;  // the walls soften; the tin and the guards stay clear
const Color kTinGold{0.78f, 0.62f, 0.22f, 1};
const Color kMat{0.24f, 0.29f, 0.38f, 1};  // the player's mat under the seat and the tin: dark, so the cookie shows
constexpr float kShapeOnWall = 1.4f;       // the shape's size painted on the wall behind the player
constexpr float kWallThickness = 0.3f;
// The mat: round the seat and the tin with a hand's breadth to spare.
constexpr float kMatWidth = 1.3f, kMatDepth = 1.6f;
// One number per neighbour, taken in the order left (-x), then right.
constexpr int kNeighbourNumbers[] = {218, 67};

// The shape drawn large on the wall behind the player, as the outline the cookie carries.
void PaintShape(eng::Scene& scene, eng::Transform* parent, CarvingShape shape, const Color& color) {
    const CookieOutline outline = CookieOutline::Of(shape);
    eng::MeshData mesh;
    const float scale = kShapeOnWall / CookieOutline::kCookieRadius;
    const std::vector<eng::Vec2>& poly = outline.polygon();
    // A fan of separate triangles from the centre, one per edge, with the modulo closing the last
    // edge back to the first point. Vertices aren't shared: for the third edge (i = 2) first is 6
    // and the indices are 6, 8, 7. A fan fills an outline exactly only if the centre sees the
    // whole of each edge.
    for (size_t i = 0; i < poly.size(); ++i) {
        const eng::Vec2 a = poly[i] * scale, b = poly[(i + 1) % poly.size()] * scale;
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (const Vec3& p : {Vec3(0, 0, 0), Vec3(a.x, a.y, 0), Vec3(b.x, b.y, 0)}) {
            mesh.vertices.push_back({p, Vec3(0, 0, -1), color});
        }
        // Wound to face the room (+z).
        mesh.indices.insert(mesh.indices.end(), {first, first + 2, first + 1});
    }
    eng::Primitives::Flatten(mesh);
    // Hung at half the wall's height, a centimetre in front of its inner face so the two surfaces
    // don't coincide. A point on the cookie's rim would land 1.4 m from the centre, between 0.6
    // and 3.4 m up the 4 m wall.
    Blocks::Visual(scene, "Shape", parent, std::move(mesh), {0, L::kWallHeight / 2, L::kRoomBack + 0.01f});
}

void BuildWalls(eng::Scene& scene, eng::Transform* parent, const MapLook& look) {
    const float width = 2 * L::kRoomHalfWidth, depth = L::kRoomFront - L::kRoomBack;
    const float midZ = (L::kRoomFront + L::kRoomBack) / 2;
    const float h = L::kWallHeight;
    BlockOptions wall;
    wall.parent = parent;
    wall.color = look.walls;
    wall.collider = false;
    wall.navigation = false;
    wall.size = {width, h, kWallThickness};
    // Shifted out by half a thickness, to z = -4.15 and 7.15, so the inner faces lie exactly on
    // the room's limits.
    for (const float end : {L::kRoomBack - kWallThickness / 2, L::kRoomFront + kWallThickness / 2}) {
        wall.name = "EndWall";
        wall.position = {0, h / 2, end};
        Blocks::Box(scene, wall);
    }
    // The same block options are reused: colour, parent and the collider and navigation flags
    // carry over, while the size must be set anew for walls running along z.
    for (const float side : {-1.0f, 1.0f}) {
        wall.name = "SideWall";
        wall.position = {side * (L::kRoomHalfWidth + kWallThickness / 2), h / 2, midZ};
        wall.size = {kWallThickness, h, depth};
        Blocks::Box(scene, wall);
    }
    Blocks::Paint(scene, "Floor", parent, width, depth, look.floor, {0, 0.002f, midZ});
}

void BuildMap(eng::Scene& scene, eng::Transform* parent, const MapLook& look, CookieGamerRoomParts& parts) {
    eng::GameObject* map = scene.CreateGameObject(look.name, parent);
    map->AddComponent<GameMap>()->fogEnable = look.fog;
    BuildWalls(scene, &map->transform(), look);
    PaintShape(scene, &map->transform(), look.shape, look.trim);
    eng::GameObject* cookie =
        Spawn::Prefab(CarvingCookiePrefab::NameOf(look.shape), L::kCookie, eng::Rotation::Identity, &map->transform());
    // A prefab that is absent or has no Cookie adds nothing, so later cookies then move up a place
    // in the list.
    if (auto* c = cookie != nullptr ? cookie->GetComponent<Cookie>() : nullptr) parts.cookies.push_back(c);
}

void BuildMaps(eng::Scene& scene, const CookieGamerRoomOptions& options, CookieGamerRoomParts& parts) {
    eng::RenderSettings& rs = eng::RenderSettings::Of(scene);
    rs.fogColor = kHaze;
    rs.fogStartDistance = kFogStart;
    rs.fogEndDistance = kFogEnd;
    // Colour and distances are common to the variants; whether a variant wants fog is kept on its
    // own GameMap.
    rs.fog = false;
    parts.maps = scene.CreateGameObject("Maps");
    // Numbers past the end fall back to the last look, so 9 builds variant 3. The early return
    // leaves mapManager null.
    if (options.mapVariant >= 0) {
        BuildMap(scene, &parts.maps->transform(),
                 kMaps[std::min(options.mapVariant, CookieGamerRoom::kMapVariants - 1)], parts);
        return;
    }
    eng::GameObject* android = scene.CreateGameObject("AndroidMaps", &parts.maps->transform());
    eng::GameObject* ios = scene.CreateGameObject("IOSMaps", &parts.maps->transform());  // the main maps serve iOS
    // The variants are built on top of one another, each with its cookie at the same spot on the
    // tin. Parenting a cookie to its map makes it switch on and off with that map.
    for (const MapLook& look : kMaps) BuildMap(scene, &android->transform(), look, parts);
    parts.mapManager = parts.maps->AddComponent<GameMapManager>();
    parts.mapManager->androidMapsParent = android;
    parts.mapManager->iosMapsParent = ios;
}

// The floor the pieces land on, and the tin: a gold drum, solid under the cookie (a box inside the drum, so a
// piece pushed off the cookie drops past its rim).
void BuildFloorAndTin(eng::Scene& scene, CookieGamerRoomParts& parts) {
    BlockOptions floor;
    floor.name = "Ground";
    // One metre thick and centred at -0.5, so its top is at y = 0; the painted floor at 2 mm and
    // the mat at 4 mm stack above it.
    floor.position = {0, -0.5f, (L::kRoomFront + L::kRoomBack) / 2};
    floor.size = {2 * L::kRoomHalfWidth, 1, L::kRoomFront - L::kRoomBack};
    floor.layer = Layers::GroundLayer;
    floor.navigation = false;
    floor.visible = false;  // each variant paints its own
    Blocks::Box(scene, floor);
    Blocks::Paint(scene, "Mat", nullptr, kMatWidth, kMatDepth, kMat,
                  {L::kSeat.x, 0.004f, (L::kSeat.z + L::kTin.z) / 2});

    BlockOptions tin;
    tin.name = "Tin";
    tin.position = L::kTin + Vec3(0, L::kTinHeight / 2, 0);
    // A square's half diagonal must stay within the radius: 0.16 * 1.4 gives a 0.224 side and a
    // half diagonal of about 0.158.
    const float inside = L::kTinRadius * 1.4f;  // the widest square inside the drum
    tin.size = {inside, L::kTinHeight, inside};
    tin.navigation = false;
    tin.visible = false;
    parts.tin = Blocks::Box(scene, tin);
    Blocks::Visual(scene, "Drum", &parts.tin->transform(),
                   eng::Primitives::Cylinder(L::kTinRadius, L::kTinHeight, kTinGold, 20), tin.position);
}

// Two more contestants carving their own cookies, left and right: only looks, they play no part.
void BuildNeighbours(eng::Scene& scene, CookieGamerRoomParts& parts) {
    eng::GameObject* group = scene.CreateGameObject("Carvers");
    int i = 0;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 seat(side * L::kNeighbourX, 0, L::kNeighbourZ);
        eng::HumanoidOptions options;
        options.name = "Carver";
        options.state = "CarveSugar";
        options.ragdoll = false;
        eng::Humanoid* h =
            eng::Humanoid::Create(&group->transform(), eng::Mannequin::Contestant(kNeighbourNumbers[i++]), options);
        h->transform().SetPosition(seat);
        parts.neighbours.push_back(&h->gameObject());
        // Keeps the player's own seat-to-tin offset, so the tin lies under the hands: a seat at z
        // = 0.25 puts it at z = 0.85.
        Spawn::Prefab(CookiePrefab::kTinName, seat + (L::kTin - L::kSeat), eng::Rotation::Identity,
                      &group->transform());
    }
}

}  // namespace

// Clamped at both ends: -1, which makes Build create every variant, gives the circle here, and
// numbers past the end give the umbrella, matching the fallback in BuildMaps.
CarvingShape CookieGamerRoom::ShapeOf(int variant) { return kMaps[std::clamp(variant, 0, kMapVariants - 1)].shape; }

CookieGamerRoomParts CookieGamerRoom::Build(eng::Scene& scene, const CookieGamerRoomOptions& options) {
    CookieGamerRoomParts parts;
    BuildMaps(scene, options, parts);
    BuildFloorAndTin(scene, parts);
    BuildNeighbours(scene, parts);
    // The direction is +z, the way the player faces, so the guards look at its back.
    const GuardLine line(L::kGuardsFrom, L::kGuardsTo, {0, 0, 1}, options.guards);
    parts.guards = line.Fill();
    return parts;
}

}  // namespace vorn
