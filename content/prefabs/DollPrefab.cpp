/*
 * Builds the doll, its laser and the finish line from primitive meshes and registers a builder for
 * each under its own name. BuildDoll creates the root and its Doll_Android component first,
 * because BuildHead adds the eyes to that component while it shapes the face. The head, lamp,
 * clips and voices are then wired into the same component. The doll holds its laser by prefab name
 * rather than by pointer, so the name it stores must match the one Register uses. The finish line
 * is independent of the other two.
 */
#include "content/prefabs/DollPrefab.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Tags.h"
#include "game/levels/redlight/Doll_Android.h"
#include "game/levels/redlight/GreenLine.h"

#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

const Color kDress{0.95f, 0.52f, 0.13f, 1};
const Color kShirt{0.98f, 0.85f, 0.25f, 1};
const Color kSkin{0.98f, 0.82f, 0.70f, 1};
const Color kHair{0.08f, 0.06f, 0.05f, 1};
const Color kEye{0.05f, 0.05f, 0.05f, 1};
const Color kCheek{0.95f, 0.55f, 0.55f, 1};
const Color kSock{0.97f, 0.97f, 0.95f, 1};
const Color kShoe{0.45f, 0.25f, 0.12f, 1};
const Color kLamp{1, 0.08f, 0.05f, 1};
const Color kLaser{1, 0.1f, 0.05f, 0.9f};
const Color kLinePaint{0.92f, 0.16f, 0.22f, 1};
// The hair's size and the forward position of the eyes and cheeks scale with this. Their sideways
// and vertical offsets, the buns and DollPrefab::kHeadHeight are fixed numbers, so revisit them
// when it changes.
constexpr float kHeadRadius = 0.95f;

// The position is local to the parent. The mesh is taken by value and moved into a new shared
// object, so parts never share geometry even when their shapes are equal.
eng::GameObject* Part(const char* name, eng::Transform* parent, eng::MeshData mesh, const Vec3& at) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(std::move(mesh)));
    return go;
}

void BuildBody(eng::Transform& root) {
    // The sign mirrors the left and right limbs across X, including the tilt of the arms.
    for (const float side : {-1.0f, 1.0f}) {
        Part("Leg", &root, eng::Primitives::Cylinder(0.22f, 2.0f, kSkin), {side * 0.45f, 1.0f, 0});
        Part("Sock", &root, eng::Primitives::Cylinder(0.25f, 0.5f, kSock), {side * 0.45f, 0.35f, 0});
        Part("Shoe", &root, eng::Primitives::Box({0.55f, 0.3f, 0.8f}, kShoe), {side * 0.45f, 0.15f, 0.12f});
        eng::GameObject* arm = Part("Arm", &root, eng::Primitives::Capsule(0.2f, 2.0f, kSkin), {side * 1.2f, 3.6f, 0});
        arm->transform().SetLocalRotation(eng::Rotation::Euler(0, 0, side * 12));
    }
    // Positions are those of the mesh centres, so the pieces meet without a gap: the dress ends at
    // 2.0 + 1.1 = 3.1, where the shirt begins at 3.75 - 0.65, and both have radius 0.85 there. The
    // shirt ends at 4.4, where the neck begins. Changing one height means moving the pieces above
    // it.
    Part("Dress", &root, eng::Primitives::Frustum(1.6f, 0.85f, 2.2f, kDress, 12), {0, 2.0f, 0});
    Part("Shirt", &root, eng::Primitives::Frustum(0.85f, 0.7f, 1.3f, kShirt, 12), {0, 3.75f, 0});
    Part("Neck", &root, eng::Primitives::Cylinder(0.25f, 0.6f, kSkin), {0, 4.7f, 0});
    // Bullets stop on the doll without hurting it.
    auto* box = root.gameObject().AddComponent<eng::BoxCollider>();
    box->SetSize({2.4f, 4.8f, 2.0f});
    // Half the box's height, so it stands on the ground and reaches up to 4.8.
    box->SetCenter({0, 2.4f, 0});
}

// The face is on the head's +Z side, so yaw 0 looks the way the doll stands and yaw 180 looks back at the field.
eng::Transform& BuildHead(eng::Transform& root, Doll& doll) {
    eng::GameObject* head = eng::GameObject::Create("Head", &root);
    head->transform().SetLocalPosition({0, DollPrefab::kHeadHeight, 0});
    head->transform().SetLocalRotation(eng::Rotation::Euler(0, Doll_Android::kWatchingYaw, 0));
    eng::Transform& h = head->transform();
    Part("Skull", &h, eng::Primitives::Sphere(kHeadRadius, kSkin, 12, 9), Vec3(0));
    // Slightly larger than the skull but pushed up and back, so it covers the crown and leaves the
    // face bare: its front reaches z = -0.12 + 0.988 = 0.868, behind the skull's 0.95.
    Part("Hair", &h, eng::Primitives::Sphere(kHeadRadius * 1.04f, kHair, 12, 9), {0, 0.12f, -0.12f});
    for (const float side : {-1.0f, 1.0f}) {
        Part("Bun", &h, eng::Primitives::Sphere(0.35f, kHair), {side * 0.75f, 0.55f, -0.1f});
        eng::GameObject* eye =
            Part("Eye", &h, eng::Primitives::Sphere(0.13f, kEye), {side * 0.32f, 0.12f, kHeadRadius * 0.9f});
        // Stored in build order, the -X eye first. The eyes are children of the head, so these
        // transforms turn with it.
        doll.eyes.emplace_back(&eye->transform());
        Part("Cheek", &h, eng::Primitives::Disc(0.14f, kCheek), {side * 0.5f, -0.2f, kHeadRadius * 0.86f})
            ->transform()
            .SetLocalRotation(eng::Rotation::Euler(-90, 0, 0));
    }
    return h;
}

// The clip is loaded in advance but stays silent until something plays the source.
eng::AudioSource* Voice(eng::GameObject& go, const char* clip) {
    auto* source = go.AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(eng::SoundBank::Get(clip));
    return source;
}

}  // namespace

void DollPrefab::Register() {
    eng::Prefabs::Register(std::string(kDollName), &DollPrefab::BuildDoll);
    eng::Prefabs::Register(std::string(kLaserName), &DollPrefab::BuildLaser);
    eng::Prefabs::Register(std::string(kGreenLineName), &DollPrefab::BuildGreenLine);
}

eng::GameObject* DollPrefab::BuildDoll(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kDollName), parent);
    go->SetLayer(eng::LayerMask::NameToLayer("Obstacle"));
    auto* doll = go->AddComponent<Doll_Android>();
    BuildBody(go->transform());
    doll->main_head = &BuildHead(go->transform(), *doll);

    // Clears the hair: its top is at 5.9 + 0.12 + 0.988, about 7.01, and the lamp's underside is
    // at 7.6 - 0.45 = 7.15.
    eng::GameObject* lamp = Part("Warning", &go->transform(), eng::Primitives::Sphere(0.45f, kLamp), {0, 7.6f, 0});
    lamp->GetComponent<eng::MeshRenderer>()->material.emission = kLamp;
    // The whole object is switched off, so showing the warning means activating it.
    lamp->SetActive(false);
    doll->warningFX = lamp;

    doll->mechanicSound = eng::SoundBank::Get("doll_turn");
    doll->fxSource = Voice(*go, "doll_turn");
    doll->main_song = eng::SoundBank::Get("doll_song");
    // The song has its own object and source, so it can play, stop or change volume apart from the
    // turning sound.
    doll->songSource = Voice(*eng::GameObject::Create("Song", &go->transform()), "doll_song");
    doll->killSound = eng::SoundBank::Get("warning_beep");
    doll->laserPrefab = std::string(kLaserName);
    return go;
}

eng::GameObject* DollPrefab::BuildLaser(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kLaserName), parent);
    go->SetLayer(eng::LayerMask::NameToLayer("IgnoreRaycast"));
    auto* line = go->AddComponent<eng::LineRenderer>();
    line->SetWidth(kLaserWidth);
    line->SetColor(kLaser);
    // One straight segment. Its two end points are not placed here.
    line->SetPositionCount(2);
    return go;
}

eng::GameObject* DollPrefab::BuildGreenLine(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kGreenLineName), parent);
    go->SetTag(std::string(Tags::GreenLine));
    go->SetLayer(eng::LayerMask::NameToLayer("IgnoreRaycast"));
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize({kWidth, kLineHeight, kLineDepth});
    // Raised by half its height, so the trigger runs from the ground to 3 m.
    box->SetCenter({0, kLineHeight / 2, 0});
    box->SetTrigger(true);
    go->AddComponent<GreenLine>();
    // Same width and depth as the trigger, so the paint marks exactly where it reacts. The 0.02
    // lift keeps the strip from flickering against the ground.
    Part("Paint", &go->transform(), eng::Primitives::Plane(kWidth, kLineDepth, kLinePaint), {0, 0.02f, 0});
    return go;
}

}  // namespace vorn
