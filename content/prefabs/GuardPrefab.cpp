/*
 * Builds the armed guard and his rifle as two separate templates. Build starts from a humanoid
 * with the chosen mask, adds the weapon socket, voice, laser and warning light, and hands these to
 * the VornSoldier component at the end. The rifle is not part of the guard's own hierarchy here:
 * the soldier gets only its prefab name, so that name has to be the one Register ties to
 * BuildRifle. Both sides use kRifleName for this.
 */
#include "content/prefabs/GuardPrefab.h"

#include "content/prefabs/RagdollTags.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/VornSoldier.h"
#include "game/combat/weapons/SkinObj.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

#include <memory>
#include <string>

namespace vorn {
namespace {

const eng::Color kGunMetal{0.12f, 0.12f, 0.13f, 1};
const eng::Color kStock{0.3f, 0.2f, 0.12f, 1};
const eng::Color kLaserRed{1, 0.05f, 0.05f, 0.85f};
const eng::Color kWarningRed{1, 0.1f, 0.05f, 1};
// Used only to place the muzzle; the barrel's box has its own length of 0.4.
constexpr float kBarrelLength = 0.8f;
constexpr float kWarningHeight = 2.25f;

// Takes the mesh by value and moves it into a handle of its own, so parts are not shared between
// guards. The object is returned so that the caller can switch it off, as is done with the warning
// light.
eng::GameObject* Part(const std::string& name, eng::Transform* parent, eng::MeshData mesh, const eng::Vec3& at) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::MeshData>(std::move(mesh)));
    return go;
}

eng::MaskShape RandomShape() {
    constexpr eng::MaskShape kShapes[] = {eng::MaskShape::Circle, eng::MaskShape::Triangle, eng::MaskShape::Square};
    // The bounds are the first and last index of kShapes, so a shape added to the array needs the
    // upper bound raised with it.
    return kShapes[eng::Random::Int(0, 2)];
}

}  // namespace

void GuardPrefab::Register() {
    // The mask is drawn inside the lambda, when a guard is built, and not once at registration.
    eng::Prefabs::Register(std::string(kName), [](eng::Transform* p) { return Build(p, RandomShape()); });
    eng::Prefabs::Register(std::string(kCircleName),
                           [](eng::Transform* p) { return Build(p, eng::MaskShape::Circle); });
    eng::Prefabs::Register(std::string(kTriangleName),
                           [](eng::Transform* p) { return Build(p, eng::MaskShape::Triangle); });
    eng::Prefabs::Register(std::string(kSquareName),
                           [](eng::Transform* p) { return Build(p, eng::MaskShape::Square); });
    eng::Prefabs::Register(std::string(kRifleName), &GuardPrefab::BuildRifle);
}

// Along the socket's +Z, which runs down the fingers: stock behind the hand, barrel ahead of it. An automatic
// rifle as far as the game is concerned: it never flies a bullet-time bullet.
eng::GameObject* GuardPrefab::BuildRifle(eng::Transform* parent) {
    eng::GameObject* rifle = eng::GameObject::Create(std::string(kRifleName), parent);
    // The boxes overlap along z so that no gap shows: the body runs from -0.125 to 0.325, the
    // barrel starts at 0.3 and the stock ends at -0.095.
    Part("Body", &rifle->transform(), eng::Primitives::Box({0.07f, 0.1f, 0.45f}, kGunMetal), {0, 0.02f, 0.1f});
    Part("Barrel", &rifle->transform(), eng::Primitives::Box({0.03f, 0.03f, 0.4f}, kGunMetal), {0, 0.04f, 0.5f});
    Part("Stock", &rifle->transform(), eng::Primitives::Box({0.06f, 0.12f, 0.25f}, kStock), {0, 0, -0.22f});
    Part("Magazine", &rifle->transform(), eng::Primitives::Box({0.05f, 0.14f, 0.07f}, kGunMetal), {0, -0.08f, 0.12f});
    eng::GameObject* muzzle = eng::GameObject::Create("Muzzle", &rifle->transform());
    // 0.8 * 0.875 = 0.7, the front end of the barrel box (0.5 + 0.4 / 2), at the barrel's own
    // height of 0.04. Moving or resizing the barrel means changing this too, or shots start away
    // from its end.
    muzzle->transform().SetLocalPosition({0, 0.04f, kBarrelLength * 0.875f});
    auto* sound = rifle->AddComponent<eng::AudioSource>();
    sound->SetClip(eng::SoundBank::Get("sniper_shot"));
    auto* weapon = rifle->AddComponent<Weapon>();
    weapon->weaponType = WeaponType::MachineGun;
    weapon->bulletSpawn = &muzzle->transform();
    weapon->fireAudioSource = sound;
    return rifle;
}

eng::GameObject* GuardPrefab::Build(eng::Transform* parent, eng::MaskShape shape) {
    eng::HumanoidOptions options;
    // The same name whichever mask is worn, so the object's name does not tell the templates
    // apart.
    options.name = "VornSoldier";
    options.state = "Idle";
    eng::Humanoid* humanoid = eng::Humanoid::Create(parent, eng::Mannequin::Guard(shape), options);
    eng::GameObject& go = humanoid->gameObject();
    go.SetTag(std::string(Tags::Agent));
    go.SetLayer(eng::LayerMask::NameToLayer(Layers::Agent));
    // A humanoid may come without a ragdoll; then there are no bones to tag.
    if (eng::Ragdoll* ragdoll = humanoid->ragdoll()) TagRagdollBones(*ragdoll);

    // The rifle goes into this hand when the level begins.
    go.AddComponent<SkinObj>()->weaponSocket = humanoid->skeleton()->weaponSocket();
    // Separate from the rifle's own source, which carries the shot.
    auto* voice = go.AddComponent<eng::AudioSource>();

    // On a child of its own, so that hiding the laser leaves the guard active.
    eng::GameObject* laserObject = eng::GameObject::Create("Laser", &go.transform());
    auto* laser = laserObject->AddComponent<eng::LineRenderer>();
    laser->SetWidth(kLaserWidth);
    laser->SetColor(kLaserRed);
    laserObject->SetActive(false);

    eng::GameObject* warning =
        Part("Warning", &go.transform(), eng::Primitives::Sphere(0.12f, kWarningRed), {0, kWarningHeight, 0});
    warning->SetActive(false);

    auto* soldier = go.AddComponent<VornSoldier>();
    soldier->mAnimator = humanoid->animator();
    soldier->weaponPrefab = std::string(kRifleName);
    soldier->sfxSource = voice;
    soldier->laser = laser;
    // The laser is passed as its component and the warning as its object, but in both cases it is
    // the object that was switched off. Showing the laser therefore means activating the object
    // that carries it.
    soldier->warningFX = warning;
    return &go;
}

}  // namespace vorn
