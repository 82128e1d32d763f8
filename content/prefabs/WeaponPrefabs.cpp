/*
 * Builds the weapon objects in code from primitive meshes, particle systems, sounds and
 * components, and registers the builders by name. A rifle starts as a row of kLooks: the frame,
 * stock, scope, barrel and muzzle steps append their parts to one Model, and the barrel's end
 * frame is handed on to the muzzle step and then to AddWeapon, so shots start where the drawn
 * barrel ends. The machine gun has a fixed mesh but goes through the same AddWeapon, and the
 * first-person holder wraps a fresh machine gun and shrinks its flash. The sniper names its bullet
 * by string, and Register enters that bullet's builder under the same constant.
 */
#include "content/prefabs/WeaponPrefabs.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/weapons/Bullet.h"
#include "game/combat/weapons/FPSWeaponParent.h"
#include "game/combat/weapons/Sniper.h"
#include "game/combat/weapons/Weapon.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Mat4;
using eng::MeshData;
using eng::Vec3;
namespace Prim = eng::Primitives;

// The primitives stand along +Y; this lays them along the barrel.
const Vec3 kAlongZ{90, 0, 0};
// Turns +Y to +X, for parts that stick out to the side such as the bolt handle.
const Vec3 kAlongX{0, 0, -90};
// Turns +Y to -Z, so a disc at the rear of a scope faces the shooter instead of the target.
const Vec3 kFacingBack{-90, 0, 0};

// Rotates the part about its own centre first and then moves it, so the position is the part's
// centre in model space. Multiplied onto another frame, as in AddBarrel, both the offset and the
// angles count in that frame's own axes.
Mat4 Pose(const Vec3& at, const Vec3& euler = Vec3(0)) {
    return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(eng::Rotation::Euler(euler));
}

// Scales only the colour channels and keeps alpha. A factor of 0 gives black, which as an emission
// means no glow.
Color Shade(const Color& c, float factor) { return {Vec3(c) * factor, c.a}; }

// Opaque parts share one mesh coloured per vertex; the glass glows so the scope reads at phone size.
struct Model {
    // Body and lens stay apart because emission belongs to a material and covers its whole mesh;
    // merged, the glow of the glass would spread over the entire rifle.
    MeshData body;
    MeshData lens;
};

// Takes the mesh by value and freezes it as shared const data, so all parts must be appended
// before the call. The object is left at its parent's origin, which keeps model coordinates and
// the parent's local coordinates the same; callers that need another pose set it on the returned
// object.
eng::GameObject* AddMesh(const char* name, eng::Transform* parent, MeshData mesh, const Color& emission) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    eng::Material material;
    material.emission = emission;
    go->AddComponent<eng::MeshRenderer>(std::make_shared<const MeshData>(std::move(mesh)), material);
    return go;
}

// Each call adds one more AudioSource to the same object, so a weapon root ends up with three. The
// caller must keep the returned pointer, as the component type alone cannot tell them apart. Play
// on awake is off so that spawning a weapon makes no noise.
eng::AudioSource* AddSound(eng::GameObject* go, std::string_view clip, float volume) {
    auto* source = go->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(eng::SoundBank::Get(clip));
    source->SetVolume(volume);
    return source;
}

// Sets up one burst of count particles at time zero, with neither looping nor starting on awake,
// so nothing shows until someone plays it. Speed, size, colour and shape are left for the caller
// to set.
eng::ParticleSystem* AddOneShot(eng::GameObject* go, int count, eng::FloatRange lifetime, float duration) {
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->duration = duration;
    ps->looping = false;
    ps->playOnAwake = false;
    ps->bursts = {{0.0f, count}};
    ps->startLifetime = lifetime;
    return ps;
}

// A short hot cone along +Z with a bright core, replayed on every shot.
eng::ParticleSystem* AddMuzzleFlash(eng::Transform* at) {
    eng::GameObject* go = eng::GameObject::Create(std::string(WeaponPrefabs::kMuzzleFXName), at);
    eng::ParticleSystem* flash = AddOneShot(go, 14, {0.05f, 0.1f}, 0.08f);
    flash->startSpeed = {2.0f, 5.0f};
    flash->startSize = {0.06f, 0.14f};
    flash->startColor = {1.0f, 0.82f, 0.4f, 1.0f};
    flash->colorOverLifetimeEnd = {1.0f, 0.35f, 0.05f, 0.0f};
    flash->coneAngle = 18;
    flash->sizeOverLifetime = eng::AnimationCurve::Linear(0, 1, 1, 0.3f);
    // The core is a child of the flash and only the outer system is returned, so code that starts
    // from muzzleFX has to go down the hierarchy to reach it, as ShrinkFlash does.
    eng::ParticleSystem* core = AddOneShot(eng::GameObject::Create("Core", &go->transform()), 3, {0.04f, 0.06f}, 0.06f);
    core->startSpeed = {0.1f, 0.3f};
    core->startSize = {0.18f, 0.26f};
    core->startColor = {1.0f, 0.95f, 0.75f, 1.0f};
    core->colorOverLifetimeEnd = {1, 1, 1, 0};
    core->shape = eng::ParticleShape::Sphere;
    return flash;
}

// The sounds and muzzle every weapon shares; the bullet only for the sniper.
Weapon* AddWeapon(eng::GameObject* root, WeaponType type, const Mat4& muzzle, std::string_view shot) {
    // The spawn point takes its position from the matrix's last column and its rotation from the
    // upper 3x3 part. That part must be a pure rotation for the quaternion to be valid, which
    // holds as long as the frame is a product of Pose calls. Because the body mesh sits at the
    // root without an offset, the model's muzzle frame can be used as local coordinates here.
    eng::GameObject* spawn = eng::GameObject::Create(std::string(WeaponPrefabs::kBulletSpawnName), &root->transform());
    spawn->transform().SetLocalPosition(Vec3(muzzle[3]));
    spawn->transform().SetLocalRotation(glm::quat_cast(Mat4(glm::mat3(muzzle))));
    auto* weapon = root->AddComponent<Weapon>();
    weapon->weaponType = type;
    weapon->bulletSpawn = &spawn->transform();
    weapon->muzzleFX = AddMuzzleFlash(&spawn->transform());
    // Other weapon types keep whatever Weapon has as its default here.
    if (type == WeaponType::Sniper) weapon->bulletPrefab = std::string(WeaponPrefabs::kSniperBulletName);
    weapon->fireAudioSource = AddSound(root, shot, 1.0f);
    weapon->effectAudioSource = AddSound(root, "aim", 0.6f);
    weapon->reloadAudioSource = AddSound(root, "reload", 0.8f);
    return weapon;
}

// ---- Sniper rifles -------------------------------------------------------------------------------------------

enum class StockShape { Solid, Skeleton, Tactical, Thumbhole };
// Adding a shape needs a matching case in AddScope; without one the rifle would get only the two
// mounting rings.
enum class ScopeShape { Tube, Box, Long, Fat };
// A new device needs a case in AddMuzzle that also returns its length, since the bullet spawn is
// placed by that value.
enum class MuzzleShape { Plain, Brake, Suppressor, Sting };

// One row of numbers and choices per rifle; the Add functions read it and never change it. The
// defaulted fields let a row in kLooks name just its extras, but designated initialisers must keep
// the order of declaration.
struct SniperLook {
    std::string_view name;
    Color body, stock, barrel, scope, accent, lens;
    StockShape stockShape;
    ScopeShape scopeShape;
    MuzzleShape muzzleShape;
    float barrelLength;
    float barrelRadius;
    float bendDegrees = 0;  // the barrel curls upward along its length
    // Multiplies the body colour into the emission of the whole opaque mesh, so stock, barrel and
    // scope take on the same faint glow. Weapon_Ghost's red of 0.9 at 0.25 gives 0.225.
    float glow = 0;         // the body shines faintly by itself
    bool bands = false;     // accent rings round the barrel
    bool handguard = false;
    bool bolt = false;
    bool emblems = false;  // circle, triangle and square on the stock
};

// Each rifle differs in outline as well as colour, so the shop's choice shows over the shoulder.
const SniperLook kLooks[] = {
    {.name = "Weapon_Sniper",
     .body = {0.2f, 0.21f, 0.23f, 1},
     .stock = {0.42f, 0.25f, 0.12f, 1},
     .barrel = {0.09f, 0.09f, 0.1f, 1},
     .scope = {0.07f, 0.07f, 0.08f, 1},
     .accent = {0.55f, 0.56f, 0.58f, 1},
     .lens = {0.35f, 0.75f, 1.0f, 1},
     .stockShape = StockShape::Solid,
     .scopeShape = ScopeShape::Tube,
     .muzzleShape = MuzzleShape::Brake,
     .barrelLength = 0.38f,
     .barrelRadius = 0.016f,
     .bolt = true},
    {.name = "Weapon_SniperBanana",
     .body = {0.98f, 0.85f, 0.18f, 1},
     .stock = {0.96f, 0.8f, 0.15f, 1},
     .barrel = {0.95f, 0.82f, 0.2f, 1},
     .scope = {0.3f, 0.55f, 0.15f, 1},
     .accent = {0.32f, 0.2f, 0.07f, 1},
     .lens = {0.7f, 1.0f, 0.35f, 1},
     .stockShape = StockShape::Solid,
     .scopeShape = ScopeShape::Tube,
     .muzzleShape = MuzzleShape::Plain,
     .barrelLength = 0.4f,
     .barrelRadius = 0.024f,
     .bendDegrees = 16},
    {.name = "Weapon_BlueSting",
     .body = {0.08f, 0.35f, 0.95f, 1},
     .stock = {0.05f, 0.1f, 0.3f, 1},
     .barrel = {0.78f, 0.82f, 0.88f, 1},
     .scope = {0.06f, 0.12f, 0.32f, 1},
     .accent = {0.2f, 0.95f, 1.0f, 1},
     .lens = {0.2f, 0.95f, 1.0f, 1},
     .stockShape = StockShape::Skeleton,
     .scopeShape = ScopeShape::Box,
     .muzzleShape = MuzzleShape::Sting,
     .barrelLength = 0.34f,
     .barrelRadius = 0.012f,
     .bands = true},
    {.name = "Weapon_DeepPurple",
     .body = {0.3f, 0.08f, 0.48f, 1},
     .stock = {0.36f, 0.1f, 0.55f, 1},
     .barrel = {0.18f, 0.05f, 0.28f, 1},
     .scope = {0.22f, 0.06f, 0.35f, 1},
     .accent = {0.95f, 0.75f, 0.2f, 1},
     .lens = {1.0f, 0.3f, 0.9f, 1},
     .stockShape = StockShape::Thumbhole,
     .scopeShape = ScopeShape::Fat,
     .muzzleShape = MuzzleShape::Suppressor,
     .barrelLength = 0.28f,
     .barrelRadius = 0.018f,
     .bands = true},
    {.name = "Weapon_Ghost",
     .body = {0.9f, 0.92f, 0.96f, 1},
     .stock = {0.82f, 0.85f, 0.9f, 1},
     .barrel = {0.7f, 0.76f, 0.84f, 1},
     .scope = {0.85f, 0.88f, 0.94f, 1},
     .accent = {0.55f, 0.85f, 1.0f, 1},
     .lens = {0.6f, 0.95f, 1.0f, 1},
     .stockShape = StockShape::Skeleton,
     .scopeShape = ScopeShape::Long,
     .muzzleShape = MuzzleShape::Suppressor,
     .barrelLength = 0.3f,
     .barrelRadius = 0.014f,
     .glow = 0.25f},
    {.name = "Weapon_NewSchool",
     .body = {0.11f, 0.11f, 0.12f, 1},
     .stock = {0.15f, 0.15f, 0.16f, 1},
     .barrel = {0.08f, 0.08f, 0.09f, 1},
     .scope = {0.12f, 0.12f, 0.13f, 1},
     .accent = {1.0f, 0.45f, 0.05f, 1},
     .lens = {1.0f, 0.15f, 0.1f, 1},
     .stockShape = StockShape::Tactical,
     .scopeShape = ScopeShape::Box,
     .muzzleShape = MuzzleShape::Brake,
     .barrelLength = 0.36f,
     .barrelRadius = 0.017f,
     .handguard = true},
    {.name = "Weapon_OldSchool",
     .body = {0.5f, 0.3f, 0.13f, 1},
     .stock = {0.46f, 0.27f, 0.11f, 1},
     .barrel = {0.18f, 0.2f, 0.26f, 1},
     .scope = {0.78f, 0.6f, 0.25f, 1},
     .accent = {0.85f, 0.65f, 0.28f, 1},
     .lens = {1.0f, 0.75f, 0.35f, 1},
     .stockShape = StockShape::Solid,
     .scopeShape = ScopeShape::Long,
     .muzzleShape = MuzzleShape::Plain,
     .barrelLength = 0.44f,
     .barrelRadius = 0.013f,
     .bands = true,
     .bolt = true},
    {.name = "Weapon_RedVorn",
     .body = {0.78f, 0.05f, 0.1f, 1},
     .stock = {0.08f, 0.08f, 0.09f, 1},
     .barrel = {0.1f, 0.1f, 0.11f, 1},
     .scope = {0.78f, 0.05f, 0.1f, 1},
     .accent = {1.0f, 0.3f, 0.55f, 1},
     .lens = {1.0f, 0.1f, 0.15f, 1},
     .stockShape = StockShape::Thumbhole,
     .scopeShape = ScopeShape::Tube,
     .muzzleShape = MuzzleShape::Brake,
     .barrelLength = 0.38f,
     .barrelRadius = 0.016f,
     .bolt = true,
     .emblems = true},
};

// The receiver block sits just above the grip; the barrel leaves its front face.
constexpr float kReceiverFront = 0.25f;
// With the front at 0.25 the receiver is 0.36 long and centred at z 0.07. AddFrame follows these
// two constants, but the stocks in AddStock are placed with plain numbers that start at -0.11, so
// moving the back face means moving them too.
constexpr float kReceiverBack = -0.11f;
// Equals the top of the box in AddFrame: centre 0.075 plus half of the height 0.085. Change them
// together, or the scope rings will float or sink.
constexpr float kReceiverTop = 0.1175f;
constexpr float kBarrelY = 0.085f;
// High enough for the thickest tube to clear the receiver, low enough to rest in the rings: those
// reach up to 0.1575, while the thinnest tube, radius 0.018, has its underside at 0.147.
constexpr float kScopeY = 0.165f;
constexpr float kScopeZ = 0.07f;
// More steps make a smoother curl at the cost of more cylinders. The count also decides how many
// accent bands appear, as they are chosen by step index.
constexpr int kBarrelSteps = 8;

// Adds what the rifles have in common: receiver, grip and the parts below, with the bolt as an
// option. The other steps attach to the receiver's faces, but each only appends to the mesh, so
// the order between them does not matter.
void AddFrame(Model& m, const SniperLook& look) {
    m.body.Append(Prim::Box({0.065f, 0.085f, kReceiverFront - kReceiverBack}, look.body),
                  Pose({0, 0.075f, (kReceiverFront + kReceiverBack) / 2}));
    // The grip rakes back like a pistol grip; the hand socket holds its middle.
    m.body.Append(Prim::Box({0.034f, 0.115f, 0.052f}, look.stock), Pose({0, -0.005f, -0.015f}, {18, 0, 0}));
    m.body.Append(Prim::Box({0.012f, 0.012f, 0.07f}, look.barrel), Pose({0, 0.005f, 0.055f}));
    m.body.Append(Prim::Box({0.045f, 0.09f, 0.075f}, look.barrel), Pose({0, 0.0f, 0.14f}));
    if (look.bolt) {
        // The handle runs from x 0.025 to 0.085. Its inner end lies inside the receiver, whose
        // side is at 0.0325, and the knob at 0.088 covers the outer end, so neither end shows a
        // gap.
        m.body.Append(Prim::Cylinder(0.008f, 0.06f, look.barrel), Pose({0.055f, 0.095f, -0.03f}, kAlongX));
        m.body.Append(Prim::Sphere(0.015f, look.accent), Pose({0.088f, 0.095f, -0.03f}));
    }
}

// Every shape meets the receiver's back face at z -0.11 and ends between 0.40 and 0.41 behind the
// grip, so the rifles keep the same length at the shoulder whatever their outline.
void AddStock(Model& m, const SniperLook& look) {
    const Color pad = Shade(look.stock, 0.45f);
    switch (look.stockShape) {
        case StockShape::Solid:
            m.body.Append(Prim::Box({0.05f, 0.09f, 0.22f}, look.stock), Pose({0, 0.06f, -0.22f}));
            m.body.Append(Prim::Box({0.055f, 0.14f, 0.07f}, look.stock), Pose({0, 0.045f, -0.355f}));
            m.body.Append(Prim::Box({0.057f, 0.145f, 0.015f}, pad), Pose({0, 0.045f, -0.395f}));
            break;
        case StockShape::Skeleton:
            m.body.Append(Prim::Box({0.025f, 0.025f, 0.29f}, look.stock), Pose({0, 0.1f, -0.255f}));
            // The tilt of -10 degrees lifts the front end: it comes out at about y 0.046, z
            // -0.097, just inside the receiver, while the rear drops to about y -0.006 and meets
            // the butt plate. Together with the upper bar this leaves the open triangle.
            m.body.Append(Prim::Box({0.022f, 0.022f, 0.3f}, look.stock), Pose({0, 0.02f, -0.245f}, {-10, 0, 0}));
            m.body.Append(Prim::Box({0.04f, 0.15f, 0.025f}, look.accent), Pose({0, 0.05f, -0.39f}));
            break;
        case StockShape::Tactical:
            // Uses the barrel's height, so the tube continues the line of the bore.
            m.body.Append(Prim::Cylinder(0.018f, 0.24f, look.stock), Pose({0, kBarrelY, -0.23f}, kAlongZ));
            m.body.Append(Prim::Box({0.045f, 0.035f, 0.12f}, look.accent), Pose({0, 0.125f, -0.24f}));
            m.body.Append(Prim::Box({0.05f, 0.15f, 0.05f}, look.stock), Pose({0, 0.06f, -0.37f}));
            m.body.Append(Prim::Box({0.052f, 0.155f, 0.012f}, look.accent), Pose({0, 0.06f, -0.398f}));
            break;
        case StockShape::Thumbhole:
            // The upper and lower beams leave an opening between y 0.01 and 0.0775, and the butt
            // block closes it at the rear.
            m.body.Append(Prim::Box({0.05f, 0.045f, 0.27f}, look.stock), Pose({0, 0.1f, -0.245f}));
            m.body.Append(Prim::Box({0.05f, 0.04f, 0.17f}, look.stock), Pose({0, -0.01f, -0.3f}));
            m.body.Append(Prim::Box({0.055f, 0.16f, 0.06f}, look.stock), Pose({0, 0.045f, -0.37f}));
            m.body.Append(Prim::Box({0.057f, 0.165f, 0.014f}, pad), Pose({0, 0.045f, -0.404f}));
            break;
    }
    if (!look.emblems) return;
    // The contest's three shapes, on both sides of the stock.
    const Color mark{1, 1, 1, 1};
    for (float side : {1.0f, -1.0f}) {
        // The marks stand 3.5 mm off the side of the Thumbhole stock's upper beam, which is 0.025
        // from the middle, so they do not flicker against it. Their height and radii fit that beam
        // too: the largest radius is 0.022 against a half height of 0.0225. Another stock with
        // emblems would need its own placement.
        const float x = side * 0.0285f;
        // Turns the disc's face outward on either side: -90 sends +Y to +X, and +90 sends it to
        // -X.
        const Vec3 facing{0, 0, -90 * side};
        // The last argument is the number of edges: 16 reads as a circle, and the next two calls
        // use 3 for the triangle and 4 for the square.
        m.body.Append(Prim::Disc(0.018f, mark, 16), Pose({x, 0.1f, -0.17f}, facing));
        m.body.Append(Prim::Disc(0.022f, mark, 3), Pose({x, 0.1f, -0.235f}, facing));
        m.body.Append(Prim::Disc(0.02f, mark, 4), Pose({x, 0.1f, -0.3f}, facing));
    }
}

// Opaque parts go to the body mesh and the glass to the lens mesh. Each shape is a chain of pieces
// that meet end to end along the scope's axis, so changing one length means shifting its
// neighbours and the lens.
void AddScope(Model& m, const SniperLook& look) {
    const Color c = look.scope;
    // Two rings hold the scope over the receiver.
    for (float z : {0.0f, 0.15f})
        m.body.Append(Prim::Box({0.028f, 0.05f, 0.025f}, look.barrel), Pose({0, kReceiverTop + 0.015f, z}));
    // Gives a point on the scope's axis, dz ahead of its centre; negative values lie toward the
    // shooter.
    const auto at = [](float dz) { return Vec3(0, kScopeY, kScopeZ + dz); };
    switch (look.scopeShape) {
        case ScopeShape::Tube:
            m.body.Append(Prim::Cylinder(0.026f, 0.26f, c), Pose(at(0), kAlongZ));
            // The tube ends at 0.13 and this bell runs from there to 0.19, its first radius
            // matching the tube. The front lens sits at 0.191, a millimetre ahead of the bell's
            // end face, so that the two surfaces do not coincide.
            m.body.Append(Prim::Frustum(0.026f, 0.036f, 0.06f, c), Pose(at(0.16f), kAlongZ));
            m.body.Append(Prim::Frustum(0.031f, 0.026f, 0.05f, c), Pose(at(-0.155f), kAlongZ));
            // Left without a rotation, so the knob stands upright on the tube; the next one is
            // laid along X to stick out at the side.
            m.body.Append(Prim::Cylinder(0.012f, 0.03f, look.accent), Pose(at(0) + Vec3(0, 0.03f, 0)));
            m.body.Append(Prim::Cylinder(0.011f, 0.025f, look.accent), Pose(at(0) + Vec3(0.035f, 0, 0), kAlongX));
            m.lens.Append(Prim::Disc(0.034f, look.lens, 16), Pose(at(0.191f), kAlongZ));
            m.lens.Append(Prim::Disc(0.028f, look.lens, 16), Pose(at(-0.181f), kFacingBack));
            break;
        case ScopeShape::Box:
            m.body.Append(Prim::Box({0.06f, 0.058f, 0.22f}, c), Pose(at(0)));
            m.body.Append(Prim::Box({0.066f, 0.066f, 0.03f}, look.accent), Pose(at(0.125f)));
            m.body.Append(Prim::Box({0.03f, 0.015f, 0.08f}, look.accent), Pose(at(0) + Vec3(0, 0.036f, 0)));
            // The glass here is a thin box with faces on both sides, so unlike the discs the rear
            // one needs no turn toward the shooter. Each slab is half sunk into the housing, with
            // 2 mm or more showing.
            m.lens.Append(Prim::Box({0.05f, 0.048f, 0.004f}, look.lens), Pose(at(0.141f)));
            m.lens.Append(Prim::Box({0.04f, 0.04f, 0.004f}, look.lens), Pose(at(-0.111f)));
            break;
        case ScopeShape::Long:
            m.body.Append(Prim::Cylinder(0.018f, 0.38f, c), Pose(at(0), kAlongZ));
            m.body.Append(Prim::Frustum(0.018f, 0.026f, 0.05f, c), Pose(at(0.215f), kAlongZ));
            m.body.Append(Prim::Frustum(0.024f, 0.018f, 0.04f, c), Pose(at(-0.21f), kAlongZ));
            m.lens.Append(Prim::Disc(0.024f, look.lens, 16), Pose(at(0.241f), kAlongZ));
            m.lens.Append(Prim::Disc(0.022f, look.lens, 16), Pose(at(-0.231f), kFacingBack));
            break;
        case ScopeShape::Fat:
            // The tube is shifted back by 0.02 to make room for the long bell, which starts at
            // 0.08 and ends at 0.18, where the accent ring takes over up to 0.20.
            m.body.Append(Prim::Cylinder(0.03f, 0.2f, c), Pose(at(-0.02f), kAlongZ));
            m.body.Append(Prim::Frustum(0.03f, 0.052f, 0.1f, c), Pose(at(0.13f), kAlongZ));
            m.body.Append(Prim::Cylinder(0.054f, 0.02f, look.accent), Pose(at(0.19f), kAlongZ));
            m.body.Append(Prim::Frustum(0.036f, 0.03f, 0.05f, c), Pose(at(-0.145f), kAlongZ));
            m.body.Append(Prim::Cylinder(0.014f, 0.035f, look.accent), Pose(at(-0.02f) + Vec3(0, 0.035f, 0)));
            m.lens.Append(Prim::Disc(0.05f, look.lens, 16), Pose(at(0.201f), kAlongZ));
            m.lens.Append(Prim::Disc(0.033f, look.lens, 16), Pose(at(-0.171f), kFacingBack));
            break;
    }
}

// Lays the barrel in short steps so a bent one curls smoothly; returns the frame at its end, facing along it.
Mat4 AddBarrel(Model& m, const SniperLook& look) {
    // The length is measured along the curve, so a bent barrel reaches less far forward than a
    // straight one of equal length.
    const float step = look.barrelLength / kBarrelSteps;
    const float r = look.barrelRadius;
    Mat4 frame = Pose({0, kBarrelY, kReceiverFront});
    for (int i = 0; i < kBarrelSteps; ++i) {
        // Turns before laying the piece, so each cylinder already points in its new direction. A
        // negative turn about X raises +Z, hence the upward curl. The banana's 16 degrees make 2
        // per step, and over 0.4 m its end rises by about 0.06 and points 16 degrees up.
        frame = frame * Pose(Vec3(0), {-look.bendDegrees / kBarrelSteps, 0, 0});
        // A little longer than the step so the joints of a bent barrel stay closed.
        m.body.Append(Prim::Cylinder(r, step * 1.1f, look.barrel), frame * Pose({0, 0, step / 2}, kAlongZ));
        // Picks steps 1, 4 and 7 of the eight, which leaves the first piece at the receiver bare.
        if (look.bands && i % 3 == 1)
            m.body.Append(Prim::Cylinder(r * 1.45f, 0.018f, look.accent), frame * Pose({0, 0, step / 2}, kAlongZ));
        // Moves on by the plain step, not the lengthened cylinder, so the overlap does not add to
        // the barrel's length.
        frame = frame * Pose({0, 0, step});
    }
    // Placed straight in model space rather than along the frame, so it suits only a look without
    // a bend. It covers the first 55 percent of the barrel: for a length of 0.36 that is 0.198,
    // from z 0.25 to 0.448.
    if (look.handguard) {
        const float length = look.barrelLength * 0.55f;
        const float z = kReceiverFront + length / 2;
        m.body.Append(Prim::Box({0.05f, 0.05f, length}, look.body), Pose({0, kBarrelY, z}));
        m.body.Append(Prim::Box({0.02f, 0.01f, length}, look.accent), Pose({0, kBarrelY + 0.03f, z}));
    }
    return frame;
}

// Builds the muzzle device in the barrel's end frame; returns how far it reaches beyond the barrel.
float AddMuzzle(Model& m, const SniperLook& look, const Mat4& end) {
    const float r = look.barrelRadius;
    // Parts are centred at z in the barrel's end frame, so they follow a bent barrel. Round parts
    // use the default turn; boxes are already given in x, y, z and pass a zero rotation instead.
    const auto put = [&](MeshData part, float z, const Vec3& euler = kAlongZ) {
        m.body.Append(part, end * Pose({0, 0, z}, euler));
    };
    // Each returned length is the far end of the parts put in that case and has to be kept in step
    // with them. For Sting, the collar fills 0 to 0.02, the cone is centred at 0.075 with length
    // 0.11, and so its tip lies at 0.13.
    switch (look.muzzleShape) {
        case MuzzleShape::Plain:
            put(Prim::Frustum(r * 1.15f, r * 1.35f, 0.03f, look.accent), 0.015f);
            return 0.03f;
        case MuzzleShape::Brake:
            put(Prim::Box({r * 3.4f, r * 2.6f, 0.07f}, look.barrel), 0.035f, Vec3(0));
            // Slightly wider than the brake's block, 3.6 against 3.4 radii, so the accent shows as
            // stripes on its sides.
            for (float z : {0.02f, 0.05f}) put(Prim::Box({r * 3.6f, r * 0.5f, 0.012f}, look.accent), z, Vec3(0));
            return 0.07f;
        case MuzzleShape::Suppressor:
            put(Prim::Cylinder(r * 2.2f, 0.16f, look.barrel), 0.08f);
            for (float z : {0.01f, 0.15f}) put(Prim::Cylinder(r * 2.35f, 0.015f, look.accent), z);
            return 0.16f;
        case MuzzleShape::Sting:
            put(Prim::Cylinder(r * 2.1f, 0.02f, look.accent), 0.01f);
            put(Prim::Cone(r * 1.9f, 0.11f, look.accent), 0.075f);
            return 0.13f;
    }
    // Reached only for a value outside the enumerators; the muzzle then stays at the barrel's end.
    return 0;
}

// Links the registered names to the rows of kLooks by exact match. The two lists are kept by hand:
// a name added to kSniperNames without a row here gets registered, but its builder returns null.
const SniperLook* FindLook(std::string_view name) {
    for (const SniperLook& look : kLooks)
        if (look.name == name) return &look;
    return nullptr;
}

// ---- Machine gun ---------------------------------------------------------------------------------------------

const Color kOlive{0.27f, 0.3f, 0.2f, 1};
const Color kSteel{0.12f, 0.12f, 0.13f, 1};
const Color kAmmoGreen{0.22f, 0.32f, 0.16f, 1};
const Color kBrass{0.85f, 0.65f, 0.25f, 1};
constexpr float kGunBarrelY = 0.09f;
// Equals the front face of the receiver box in MachineGunBody, centre 0.08 plus half of 0.4.
constexpr float kJacketStart = 0.28f;
constexpr float kJacketLength = 0.3f;
constexpr float kInnerBarrelLength = 0.08f;
constexpr float kFlashHiderLength = 0.05f;
// The sum is 0.71, the front of the flash hider. Because it is derived, a change to any of the
// lengths moves the drawn parts and the bullet spawn together.
constexpr float kGunMuzzleZ = kJacketStart + kJacketLength + kInnerBarrelLength + kFlashHiderLength;

// Heavy and square: a perforated barrel jacket, a carry handle and an ammunition box on the left.
MeshData MachineGunBody() {
    // One mesh with the colours held per vertex. The parts from the jacket forward are placed by
    // the constants above; the rest use plain numbers tied to the receiver box.
    MeshData m;
    m.Append(Prim::Box({0.09f, 0.11f, 0.4f}, kOlive), Pose({0, 0.085f, 0.08f}));
    m.Append(Prim::Box({0.07f, 0.02f, 0.3f}, kSteel), Pose({0, 0.15f, 0.06f}));
    m.Append(Prim::Box({0.036f, 0.12f, 0.055f}, kSteel), Pose({0, -0.005f, -0.01f}, {18, 0, 0}));
    m.Append(Prim::Box({0.06f, 0.1f, 0.26f}, kOlive), Pose({0, 0.07f, -0.25f}));
    m.Append(Prim::Box({0.065f, 0.14f, 0.04f}, kSteel), Pose({0, 0.06f, -0.38f}));
    m.Append(Prim::Cylinder(0.034f, kJacketLength, kSteel),
             Pose({0, kGunBarrelY, kJacketStart + kJacketLength / 2}, kAlongZ));
    for (int i = 0; i < 4; ++i) {
        // Gives rings at 0.33, 0.395, 0.46 and 0.525, all within the jacket's 0.28 to 0.58. They
        // stand 3 mm proud of it, which is what makes the jacket look perforated.
        const float z = kJacketStart + 0.05f + 0.065f * static_cast<float>(i);
        m.Append(Prim::Cylinder(0.037f, 0.02f, kOlive), Pose({0, kGunBarrelY, z}, kAlongZ));
    }
    const float innerStart = kJacketStart + kJacketLength;
    m.Append(Prim::Cylinder(0.014f, kInnerBarrelLength, kSteel),
             Pose({0, kGunBarrelY, innerStart + kInnerBarrelLength / 2}, kAlongZ));
    m.Append(Prim::Frustum(0.016f, 0.024f, kFlashHiderLength, kSteel),
             Pose({0, kGunBarrelY, kGunMuzzleZ - kFlashHiderLength / 2}, kAlongZ));
    for (float z : {0.0f, 0.18f}) m.Append(Prim::Box({0.015f, 0.05f, 0.015f}, kSteel), Pose({0, 0.165f, z}));
    m.Append(Prim::Box({0.02f, 0.015f, 0.2f}, kSteel), Pose({0, 0.195f, 0.09f}));
    m.Append(Prim::Box({0.07f, 0.1f, 0.12f}, kAmmoGreen), Pose({-0.09f, 0.05f, 0.1f}));
    // Bridges the 1 cm gap between the ammunition box, whose inner side is at x -0.055, and the
    // receiver's side at -0.045; it reaches into both.
    m.Append(Prim::Box({0.05f, 0.015f, 0.06f}, kBrass), Pose({-0.045f, 0.1f, 0.1f}));
    m.Append(Prim::Box({0.008f, 0.04f, 0.008f}, kSteel), Pose({0, 0.13f, innerStart - 0.02f}));
    for (float x : {0.025f, -0.025f}) m.Append(Prim::Box({0.01f, 0.01f, 0.2f}, kSteel), Pose({x, 0.05f, 0.45f}));
    return m;
}

// ---- Sniper bullet -------------------------------------------------------------------------------------------

const Color kCopper{0.8f, 0.46f, 0.2f, 1};
const Color kCaseBrass{0.88f, 0.68f, 0.26f, 1};
// Larger than life: the chase camera frames it from a hand's breadth away.
constexpr float kBulletRadius = 0.012f;
// The full name sets it apart from kJacketLength, the machine gun's barrel jacket in the same
// namespace.
constexpr float kJacketLengthBullet = 0.045f;
constexpr float kTipLength = 0.03f;
constexpr float kTrailLength = 0.6f;
// Where the ejection port is, seen from the muzzle the bullet starts at.
const Vec3 kCaseOffset{0.06f, 0.04f, -0.55f};

// Hangs both effects under the bullet and lists them in fireFx. They are siblings, so each needs
// its own entry there. Neither starts on awake, so building the bullet shows nothing yet.
void AddFireEffects(eng::GameObject* bulletGo, Bullet& bullet) {
    eng::ParticleSystem* flash =
        AddOneShot(eng::GameObject::Create("FireFlash", &bulletGo->transform()), 16, {0.06f, 0.12f}, 0.08f);
    flash->startSpeed = {3.0f, 6.0f};
    flash->startSize = {0.06f, 0.16f};
    flash->startColor = {1.0f, 0.78f, 0.35f, 1.0f};
    flash->colorOverLifetimeEnd = {1.0f, 0.3f, 0.05f, 0.0f};
    flash->coneAngle = 15;
    // Set up by hand because AddOneShot makes a single burst, while smoke has to stream: 40 per
    // second over 0.5 s gives about 20 particles, the last of them gone after at most 1.9 s.
    auto* smoke = eng::GameObject::Create("FireSmoke", &bulletGo->transform())->AddComponent<eng::ParticleSystem>();
    smoke->duration = 0.5f;
    smoke->looping = false;
    smoke->playOnAwake = false;
    smoke->rateOverTime = 40;
    smoke->startLifetime = {0.8f, 1.4f};
    smoke->startSpeed = {0.2f, 0.6f};
    smoke->startSize = {0.06f, 0.12f};
    smoke->startColor = {0.72f, 0.72f, 0.72f, 0.6f};
    smoke->colorOverLifetimeEnd = {1, 1, 1, 0};
    smoke->coneAngle = 20;
    smoke->sizeOverLifetime = eng::AnimationCurve::Linear(0, 0.6f, 1, 2.5f);
    bullet.fireFx = {flash, smoke};
}

// Sparks and a puff, all gone in under a second so the bullet time ends promptly.
void AddImpactEffect(eng::GameObject* bulletGo, Bullet& bullet) {
    eng::GameObject* go = eng::GameObject::Create("ImpactBurst", &bulletGo->transform());
    eng::ParticleSystem* sparks = AddOneShot(go, 30, {0.25f, 0.6f}, 0.2f);
    sparks->startSpeed = {3.0f, 8.0f};
    sparks->startSize = {0.02f, 0.05f};
    sparks->startColor = {1.0f, 0.85f, 0.45f, 1.0f};
    sparks->colorOverLifetimeEnd = {1.0f, 0.3f, 0.1f, 0.0f};
    sparks->gravityModifier = 0.8f;
    sparks->shape = eng::ParticleShape::Sphere;
    eng::ParticleSystem* puff =
        AddOneShot(eng::GameObject::Create("ImpactPuff", &go->transform()), 10, {0.4f, 0.8f}, 0.2f);
    puff->startSpeed = {0.3f, 1.0f};
    puff->startSize = {0.15f, 0.3f};
    puff->startColor = {0.6f, 0.55f, 0.5f, 0.8f};
    puff->colorOverLifetimeEnd = {1, 1, 1, 0};
    puff->shape = eng::ParticleShape::Sphere;
    puff->sizeOverLifetime = eng::AnimationCurve::Linear(0, 0.7f, 1, 1.8f);
    // Only the sparks are listed. The puff is a child of their object, so it can be reached from
    // here only through the hierarchy, unlike the two separate entries in fireFx.
    bullet.explosionFx = {sparks};
}

void AddCase(eng::GameObject* bulletGo, Bullet& bullet) {
    MeshData mesh = Prim::Cylinder(0.007f, 0.05f, kCaseBrass);
    // A darker rim, 1 mm wider than the case, at its lower end; it reaches 1 mm past the case's
    // end, so the two end faces do not coincide.
    mesh.Append(Prim::Cylinder(0.008f, 0.004f, Shade(kCaseBrass, 0.7f)), Pose({0, -0.024f, 0}));
    eng::GameObject* c = AddMesh("BulletCase", &bulletGo->transform(), std::move(mesh), Color(0));
    // Lying across the bore, as it leaves the port.
    c->transform().SetLocalPosition(kCaseOffset);
    c->transform().SetLocalRotation(eng::Rotation::Euler(0, 0, 90));
    // Stays hidden until something activates it through bulletCase.
    c->SetActive(false);
    bullet.bulletCase = c;
    // Fast on every axis, so it tumbles rather than drifts.
    bullet.bulletCaseEjectRotationMinSpeed = {-900, -540, -900};
    // The limits mirror those above, so a spin drawn between them can go either way on each axis.
    bullet.bulletCaseEjectRotationMaxSpeed = {900, 540, 900};
}

}  // namespace

// Fills a Model part by part, turns it into two child meshes, and only then adds the components,
// since AddWeapon needs the finished muzzle frame.
eng::GameObject* WeaponPrefabs::BuildSniper(std::string_view name, eng::Transform* parent) {
    const SniperLook* look = FindLook(name);
    // Checked before anything is created, so an unknown name leaves no half-built object behind.
    // Callers have to handle the null.
    if (look == nullptr) return nullptr;
    eng::World::BuildScope scope(eng::World::Current());
    eng::GameObject* root = eng::GameObject::Create(std::string(name), parent);
    Model model;
    AddFrame(model, *look);
    AddStock(model, *look);
    AddScope(model, *look);
    Mat4 muzzle = AddBarrel(model, *look);
    // AddMuzzle gets the barrel's end frame, and the length it returns pushes that frame forward
    // along its own axis, keeping the direction. Weapon_Sniper ends at z 0.25 + 0.38 + 0.07 =
    // 0.70; for the banana the push follows the 16 degree slope.
    muzzle = muzzle * Pose({0, 0, AddMuzzle(model, *look, muzzle)});
    // The meshes are moved out here, so model must not be appended to or read after these two
    // calls.
    AddMesh("Body", &root->transform(), std::move(model.body), Shade(look->body, look->glow));
    AddMesh("Lens", &root->transform(), std::move(model.lens), Shade(look->lens, 0.9f));
    AddWeapon(root, WeaponType::Sniper, muzzle, "sniper_shot");
    root->AddComponent<Sniper>();
    return root;
}

// Needs no bent frame: the muzzle is a plain offset along the bore at kGunMuzzleZ, facing +Z.
eng::GameObject* WeaponPrefabs::BuildMachineGun(eng::Transform* parent) {
    eng::World::BuildScope scope(eng::World::Current());
    eng::GameObject* root = eng::GameObject::Create(std::string(kMachineGunName), parent);
    AddMesh("Body", &root->transform(), MachineGunBody(), Color(0));
    AddWeapon(root, WeaponType::MachineGun, Pose({0, kGunBarrelY, kGunMuzzleZ}), "machine_gun_shot");
    return root;
}

namespace {

// The first-person gun's flash fires half a metre from the eye: at the size a guard's flash has across the field it
// would cover a third of the view, so it is drawn at this share of it.
constexpr float kFirstPersonFlashScale = 0.25f;

// Scales size and speed but not lifetime, so the flash keeps its timing while its reach shrinks in
// proportion: 5 m/s over 0.1 s covers 0.5 m, and at 0.25 only 0.125 m. It multiplies the current
// values, so a second call on the same gun would shrink them again. A gun without a weapon or
// flash is left as it is.
void ShrinkFlash(eng::GameObject& gun, float scale) {
    const Weapon* weapon = gun.GetComponentInChildren<Weapon>(true);
    if (weapon == nullptr || weapon->muzzleFX == nullptr) return;
    for (eng::ParticleSystem* ps : weapon->muzzleFX->gameObject().GetComponentsInChildren<eng::ParticleSystem>(true)) {
        ps->startSize = {ps->startSize.min * scale, ps->startSize.max * scale};
        ps->startSpeed = {ps->startSpeed.min * scale, ps->startSpeed.max * scale};
    }
}

}  // namespace

// Builds its own machine gun under an offset holder, so shrinking the flash touches this gun's
// particle systems alone and not those of other machine guns. The offset is local and makes sense
// only when the parent is the camera.
eng::GameObject* WeaponPrefabs::BuildFPSMachineGun(eng::Transform* parent) {
    eng::World::BuildScope scope(eng::World::Current());
    eng::GameObject* root = eng::GameObject::Create(std::string(kFPSMachineGunName), parent);
    // Low and to the right of a camera looking down +Z, the muzzle well inside the view.
    root->transform().SetLocalPosition({0.2f, -0.24f, 0.42f});
    ShrinkFlash(*BuildMachineGun(&root->transform()), kFirstPersonFlashScale);
    root->AddComponent<FPSWeaponParent>();
    return root;
}

eng::GameObject* WeaponPrefabs::BuildSniperBullet(eng::Transform* parent) {
    eng::World::BuildScope scope(eng::World::Current());
    eng::GameObject* root = eng::GameObject::Create(std::string(kSniperBulletName), parent);
    auto* bullet = root->AddComponent<Bullet>();
    MeshData body = Prim::Cylinder(kBulletRadius, kJacketLengthBullet, kCopper);
    // The cone is centred at (0.045 + 0.03) / 2 = 0.0375, so its base sits on the jacket's end at
    // 0.0225. Both parts are modelled along +Y, and the whole object is turned to +Z afterwards.
    body.Append(Prim::Cone(kBulletRadius, kTipLength, kCopper), Pose({0, (kJacketLengthBullet + kTipLength) / 2, 0}));
    eng::GameObject* bodyGo = AddMesh("Body", &root->transform(), std::move(body), Color(0));
    bodyGo->transform().SetLocalRotation(eng::Rotation::Euler(kAlongZ));
    // A hot streak behind it, so it reads against any background.
    eng::GameObject* trail = eng::GameObject::Create("Trail", &root->transform());
    // Puts the streak's front end at the jacket's base: centred at -0.3225 and 0.6 long, it runs
    // from -0.6225 to -0.0225.
    trail->transform().SetLocalPosition({0, 0, -kTrailLength / 2 - kJacketLengthBullet / 2});
    eng::Material glow;
    glow.color = {1.0f, 0.85f, 0.5f, 0.35f};
    glow.emission = {0.8f, 0.6f, 0.3f, 0};
    // The alpha of 0.35 calls for a transparent material, which AddMesh does not offer, so the
    // renderer is added directly.
    glow.transparent = true;
    auto* trailRenderer = trail->AddComponent<eng::MeshRenderer>(
        std::make_shared<const MeshData>(Prim::Box({0.008f, 0.008f, kTrailLength}, {1, 1, 1, 1})), glow);
    // Holds the parts that make up the flying bullet, body and streak. The case is left out; it
    // has its own field, set in AddCase.
    bullet->renderers = {bodyGo->GetComponent<eng::MeshRenderer>(), trailRenderer};
    AddFireEffects(root, *bullet);
    AddImpactEffect(root, *bullet);
    AddCase(root, *bullet);
    return root;
}

// Run this before anything asks for these prefabs by name. The lambda copies the string_view, not
// a reference to the loop variable, and the text it points to is a literal that lives as long as
// the program, so the builder can run long after the loop has ended.
void WeaponPrefabs::Register() {
    for (std::string_view name : kSniperNames)
        eng::Prefabs::Register(std::string(name), [name](eng::Transform* p) { return BuildSniper(name, p); });
    eng::Prefabs::Register(std::string(kMachineGunName), &BuildMachineGun);
    eng::Prefabs::Register(std::string(kFPSMachineGunName), &BuildFPSMachineGun);
    eng::Prefabs::Register(std::string(kSniperBulletName), &BuildSniperBullet);
}

}  // namespace vorn
