/*
 * Assembles the glass panel and the two-panel row in code and registers both builders by name.
 * BuildPanel makes the intact pane, the shard grid and the glint burst as three separate children,
 * then gives the Glass component on the root a pointer to each, with the sound and the two glow
 * colours. The shards and the glints start inactive, so breaking a panel is a matter of switching
 * children rather than building anything. BuildRow places two finished panels and only then adds
 * the GlassGroup that works on them.
 */
#include "content/prefabs/GlassPrefab.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/mesh/Primitives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tags.h"
#include "game/levels/bridge/Glass.h"
#include "game/levels/bridge/GlassGroup.h"

#include <memory>
#include <string>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec3;

// Tempered and false look the same at rest: a pale, clear blue.
constexpr Color kPaneColor{0.72f, 0.90f, 1.0f, 0.42f};
// What the false panels glow toward at the start: a hot red the eye keeps.
constexpr Color kFailColor{1.0f, 0.18f, 0.12f, 0.9f};
// Passed to Glass beside kFailColor; the pane itself is built in kPaneColor, so neither glow
// colour shows at rest.
constexpr Color kTrueColor{0.55f, 1.0f, 0.65f, 0.5f};
constexpr Color kGlint{0.85f, 0.96f, 1.0f, 0.9f};
// A shard is a little smaller than its cell, so the pieces start apart.
constexpr float kShardGap = 0.03f;
constexpr int kGlints = 28;
// Serves as both the system's duration and the longest life of a glint. The burst goes off at time
// 0, so the last glint dies just as the system ends.
constexpr float kGlintSeconds = 0.9f;

// Copies the data into shared, read-only storage. The callers keep the handle in a function
// static, so the box is built on the first call and later panels reuse it.
eng::MeshHandle SharedMesh(const eng::MeshData& data) { return std::make_shared<const eng::MeshData>(data); }

// Gives the pane and its shards the same see-through material, so the pieces match the pane they
// replace.
eng::MeshRenderer* Glassy(eng::GameObject& go, const eng::MeshHandle& mesh) {
    eng::Material material;
    material.color = kPaneColor;
    material.transparent = true;
    return go.AddComponent<eng::MeshRenderer>(mesh, material);
}

eng::GameObject* BuildPane(eng::Transform* parent) {
    static const eng::MeshHandle mesh = SharedMesh(
        eng::Primitives::Box({GlassPrefab::kPanelSize, GlassPrefab::kThickness, GlassPrefab::kPanelSize}, Color(1)));
    eng::GameObject* pane = eng::GameObject::Create("Pane", parent);
    // Lowered by half the thickness, 0.03, which brings the top face to y = 0, the panel's origin.
    pane->transform().SetLocalPosition({0, -GlassPrefab::kThickness / 2, 0});
    pane->SetTag(std::string(Tags::DamageCollider));
    pane->AddComponent<eng::BoxCollider>()->SetSize(
        {GlassPrefab::kPanelSize, GlassPrefab::kThickness, GlassPrefab::kPanelSize});
    Glassy(*pane, mesh);
    pane->AddComponent<eng::Outline>()->SetEnabled(false);
    return pane;
}

// Hidden until the break; on the ignore-raycast layer, so a falling piece never stops a shot.
eng::GameObject* BuildShards(eng::Transform* parent) {
    constexpr float cell = GlassPrefab::kPanelSize / GlassPrefab::kShardGrid;
    // A cell is 1.3 / 3 = 0.433 wide and a shard 0.403, which leaves 0.03 between neighbours.
    const Vec3 size(cell - kShardGap, GlassPrefab::kThickness, cell - kShardGap);
    static const eng::MeshHandle mesh = SharedMesh(eng::Primitives::Box(size, Color(1)));
    eng::GameObject* shards = eng::GameObject::Create("Shards", parent);
    // Switched off before the shards are added, so they are built under an inactive parent.
    shards->SetActive(false);
    const int layer = eng::LayerMask::NameToLayer("IgnoreRaycast");
    // The remainder of i gives the column and the quotient the row, and half a cell is added to
    // reach the cell's centre. For i = 5 that is column 2, row 1: x = 2.5 * 0.433 - 0.65 = 0.433
    // and z = 1.5 * 0.433 - 0.65 = 0.
    for (int i = 0; i < GlassPrefab::kShardGrid * GlassPrefab::kShardGrid; ++i) {
        const float x = (static_cast<float>(i % GlassPrefab::kShardGrid) + 0.5f) * cell - GlassPrefab::kPanelSize / 2;
        const float z = (static_cast<float>(i / GlassPrefab::kShardGrid) + 0.5f) * cell - GlassPrefab::kPanelSize / 2;
        eng::GameObject* shard = eng::GameObject::Create("Shard", &shards->transform());
        shard->SetLayer(layer);
        shard->transform().SetLocalPosition({x, -GlassPrefab::kThickness / 2, z});
        shard->AddComponent<eng::BoxCollider>()->SetSize(size);
        auto* body = shard->AddComponent<eng::Rigidbody>();
        body->SetMass(GlassPrefab::kShardMass);
        body->SetKinematic(true);
        Glassy(*shard, mesh);
    }
    return shards;
}

// Glints thrown down and out from the pane; it switches itself off when they are gone.
eng::GameObject* BuildShatterFX(eng::Transform* parent) {
    eng::GameObject* fx = eng::GameObject::Create("ShatterFX", parent);
    fx->SetActive(false);
    fx->transform().SetLocalRotation(eng::Rotation::Euler(90, 0, 0));  // +Z points down
    auto* ps = fx->AddComponent<eng::ParticleSystem>();
    ps->duration = kGlintSeconds;
    ps->looping = false;
    // With the object inactive, this makes switching it on the trigger for the burst.
    ps->playOnAwake = true;
    ps->stopAction = eng::ParticleStopAction::Disable;
    ps->bursts = {{0.0f, kGlints}};
    ps->startLifetime = {kGlintSeconds * 0.5f, kGlintSeconds};
    ps->startSpeed = {1.5f, 4.0f};
    ps->startSize = {0.03f, 0.07f};
    ps->startColor = kGlint;
    // The alpha ends at 0, so a glint fades out instead of vanishing at the end of its life.
    ps->colorOverLifetimeEnd = {0.8f, 0.95f, 1.0f, 0.0f};
    ps->gravityModifier = 1.0f;
    ps->coneAngle = 70;
    // 1.3 / 3 = 0.43, inside the pane's half width of 0.65, so the glints start within its edges.
    ps->radius = GlassPrefab::kPanelSize / 3;
    ps->renderMode = eng::ParticleRenderMode::Cube;
    return fx;
}

}  // namespace

eng::GameObject* GlassPrefab::BuildPanel(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kPanelName), parent);
    eng::GameObject* pane = BuildPane(&go->transform());
    eng::GameObject* shards = BuildShards(&go->transform());
    eng::GameObject* fx = BuildShatterFX(&go->transform());
    auto* sound = go->AddComponent<eng::AudioSource>();
    sound->SetPlayOnAwake(false);
    sound->SetClip(eng::SoundBank::Get("glass_break"));
    // The fields are filled after AddComponent returns, so code that runs inside that call does
    // not see them yet.
    auto* glass = go->AddComponent<Glass>();
    glass->glassParent = pane;
    glass->shatterParent = shards;
    glass->shatterFX = fx;
    glass->failColor = kFailColor;
    glass->trueColor = kTrueColor;
    glass->sfxSource = sound;
    return go;
}

eng::GameObject* GlassPrefab::BuildRow(eng::Transform* parent) {
    eng::GameObject* row = eng::GameObject::Create(std::string(kRowName), parent);
    // The offset is (1.3 + 0.3) / 2 = 0.8, so the panels cover x from -1.45 to -0.15 and from 0.15
    // to 1.45, with the 0.3 gap between them.
    for (const float side : {-1.0f, 1.0f}) {
        BuildPanel(&row->transform())->transform().SetLocalPosition({side * PanelOffset(), 0, 0});
    }
    row->AddComponent<GlassGroup>();
    return row;
}

void GlassPrefab::Register() {
    eng::Prefabs::Register(std::string(kPanelName), &BuildPanel);
    eng::Prefabs::Register(std::string(kRowName), &BuildRow);
}

}  // namespace vorn
