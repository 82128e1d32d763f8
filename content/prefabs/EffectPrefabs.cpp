#include "content/prefabs/EffectPrefabs.h"

#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Primitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/effects/Blood.h"
#include "game/combat/effects/BloodSplat.h"
#include "game/combat/effects/FXManager.h"

#include <memory>
#include <string>

namespace vorn {

namespace {

const eng::Color kBloodRed{0.72f, 0.02f, 0.04f, 1.0f};
const eng::Color kDarkBlood{0.30f, 0.0f, 0.01f, 1.0f};

// A one-shot burst along the object's +Z (the hit surface's normal) that plays each time its object is activated.
// `whenDone` runs once it and the bursts below it have no particles left.
eng::ParticleSystem* AddBurst(eng::GameObject* go, int count, float lifetime, eng::ParticleStopAction whenDone) {
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->duration = lifetime;
    ps->looping = false;
    ps->playOnAwake = true;
    ps->stopAction = whenDone;
    ps->bursts = {{0.0f, count}};
    ps->startLifetime = {lifetime * 0.5f, lifetime};
    ps->sizeOverLifetime = eng::AnimationCurve::Linear(0, 1, 1, 0.2f);
    return ps;
}

eng::GameObject* Child(const char* name, eng::GameObject* parent) {
    return eng::GameObject::Create(name, &parent->transform());
}

// The impacts are kept and replayed by the effects manager: the whole effect switches off once the burst at its
// root and those below it are over, and the parts below stay as they are, ready for the next play.
constexpr eng::ParticleStopAction kImpactDone = eng::ParticleStopAction::Disable;
constexpr eng::ParticleStopAction kImpactPartDone = eng::ParticleStopAction::None;

}  // namespace

// Sized to read through the scope at 40 m, yet not to blind the bullet-time camera, which ends under a metre
// from the wound: drops a few pixels wide at range and a mist smaller than the head.
eng::GameObject* EffectPrefabs::BuildBloodImpact(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kBloodImpactName), parent);
    // Heavy drops that arc and fall.
    eng::ParticleSystem* drops = AddBurst(go, 32, 0.9f, kImpactDone);
    drops->startSpeed = {1.5f, 4.5f};
    drops->startSize = {0.05f, 0.1f};
    drops->startColor = kBloodRed;
    drops->colorOverLifetimeEnd = {0.35f, 0.0f, 0.02f, 0.0f};
    drops->gravityModifier = 1.0f;
    drops->coneAngle = 40;
    drops->renderMode = eng::ParticleRenderMode::Cube;
    // A quick mist at the wound, played together with the drops.
    eng::ParticleSystem* mist = AddBurst(Child("Mist", go), 10, 0.4f, kImpactPartDone);
    mist->startSpeed = {0.4f, 1.2f};
    mist->startSize = {0.12f, 0.24f};
    mist->startColor = {0.75f, 0.04f, 0.05f, 0.75f};
    mist->colorOverLifetimeEnd = {0.4f, 0.0f, 0.02f, 0.0f};
    mist->shape = eng::ParticleShape::Sphere;
    mist->sizeOverLifetime = eng::AnimationCurve::Linear(0, 0.5f, 1, 1.3f);
    return go;
}

eng::GameObject* EffectPrefabs::BuildBulletImpact(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kBulletImpactName), parent);
    // Hot sparks bouncing off the surface.
    eng::ParticleSystem* sparks = AddBurst(go, 16, 0.4f, kImpactDone);
    sparks->startSpeed = {3.0f, 7.0f};
    sparks->startSize = {0.015f, 0.035f};
    sparks->startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    sparks->colorOverLifetimeEnd = {1.0f, 0.3f, 0.1f, 0.0f};
    sparks->gravityModifier = 0.6f;
    sparks->coneAngle = 40;
    // Grey dust puffing out of the hole.
    eng::ParticleSystem* dust = AddBurst(Child("Dust", go), 8, 0.9f, kImpactPartDone);
    dust->startSpeed = {0.4f, 1.2f};
    dust->startSize = {0.1f, 0.2f};
    dust->startColor = {0.55f, 0.52f, 0.48f, 0.8f};
    dust->colorOverLifetimeEnd = {1, 1, 1, 0};
    dust->coneAngle = 20;
    dust->sizeOverLifetime = eng::AnimationCurve::Linear(0, 0.6f, 1, 2.0f);
    return go;
}

eng::GameObject* EffectPrefabs::BuildBloodSplat(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kBloodSplatName), parent);
    eng::ParticleSystem* splat = AddBurst(go, 40, 1.0f, eng::ParticleStopAction::Destroy);
    splat->startSpeed = {2.0f, 5.0f};
    splat->startSize = {0.04f, 0.1f};
    splat->startColor = kBloodRed;
    splat->gravityModifier = 1.2f;
    splat->shape = eng::ParticleShape::Sphere;
    splat->renderMode = eng::ParticleRenderMode::Cube;
    go->AddComponent<BloodSplat>();
    return go;
}

eng::GameObject* EffectPrefabs::BuildBloodPool(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kBloodPoolName), parent);
    // Just above the ground so it does not flicker against it.
    go->transform().SetLocalPosition({0, 0.01f, 0});
    static const eng::MeshHandle disc =
        std::make_shared<eng::MeshData>(eng::Primitives::Disc(kPoolRadius, {1, 1, 1, 1}, 20));
    eng::Material material;
    material.color = kDarkBlood;
    material.transparent = true;
    go->AddComponent<eng::MeshRenderer>(disc, material);
    go->AddComponent<Blood>();
    return go;
}

eng::GameObject* EffectPrefabs::BuildFXManager(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kFXManagerName), parent);
    auto* fx = go->AddComponent<FXManager>();
    fx->bulletImpactFX = kBulletImpactName;
    fx->bloodImpactFX = kBloodImpactName;
    fx->bloodSplatFX = kBloodSplatName;
    // The crack a contestant's death is heard with.
    fx->shootSound = eng::SoundBank::Get("sniper_shot");
    return go;
}

void EffectPrefabs::Register() {
    eng::Prefabs::Register(std::string(kBloodImpactName), &BuildBloodImpact);
    eng::Prefabs::Register(std::string(kBulletImpactName), &BuildBulletImpact);
    eng::Prefabs::Register(std::string(kBloodSplatName), &BuildBloodSplat);
    eng::Prefabs::Register(std::string(kBloodPoolName), &BuildBloodPool);
    eng::Prefabs::Register(std::string(kFXManagerName), &BuildFXManager);
}

}  // namespace vorn
