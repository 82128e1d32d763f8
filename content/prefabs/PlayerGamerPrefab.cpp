/*
 * Builds the player's contestant: a humanoid with tagged bones, a finish line sensor, an outline,
 * a point above the head and a voice. The Player_Gamer component comes last and is handed the
 * header, animator and voice made before it. The rigidbody and sensor sit on the same object as
 * that component, which is how trigger events reach it.
 */
#include "content/prefabs/PlayerGamerPrefab.h"

#include "content/prefabs/RagdollTags.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Mannequin.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/characters/Player_Gamer.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

#include <string>

namespace vorn {

void PlayerGamerPrefab::Register() { eng::Prefabs::Register(std::string(kName), &PlayerGamerPrefab::Build); }

namespace {

// A kinematic body of its own: the trigger enter of the finish line reaches the player's component, and like the
// living bones it pairs with static triggers only.
void AddLineSensor(eng::GameObject& go) {
    auto* body = go.AddComponent<eng::Rigidbody>();
    // Physics must not push or drop this body; it only follows the player's object.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* sensor = go.AddComponent<eng::CapsuleCollider>();
    sensor->SetRadius(PlayerGamerPrefab::kSensorRadius);
    sensor->SetHeight(PlayerGamerPrefab::kSensorHeight);
    // Raised by half the height, so the capsule stands on the object's origin instead of reaching
    // below it.
    sensor->SetCenter({0, PlayerGamerPrefab::kSensorHeight / 2, 0});
    sensor->SetTrigger(true);
    sensor->SetContactFilter(eng::ContactFilter::KinematicSensor);
}

}  // namespace

eng::GameObject* PlayerGamerPrefab::Build(eng::Transform* parent) {
    eng::HumanoidOptions options;
    options.name = std::string(kName);
    options.state = "Idle";
    eng::Humanoid* humanoid = eng::Humanoid::Create(parent, eng::Mannequin::Contestant(Player_Gamer::kID), options);
    eng::GameObject& go = humanoid->gameObject();
    go.SetTag(std::string(Tags::Player));
    go.SetLayer(eng::LayerMask::NameToLayer(Layers::Agent));
    // Skipped when the humanoid has no ragdoll.
    if (eng::Ragdoll* ragdoll = humanoid->ragdoll()) TagRagdollBones(*ragdoll);
    AddLineSensor(go);

    go.AddComponent<eng::Outline>();  // the player's component colours it

    // An empty object that only marks a height and moves with the player.
    eng::GameObject* header = eng::GameObject::Create("Header", &go.transform());
    header->transform().SetLocalPosition({0, kHeaderHeight, 0});

    // The voice the guards' shot is heard from.
    auto* voice = go.AddComponent<eng::AudioSource>();
    // No clip is set here, so the source stays silent until it is given something to play.
    voice->SetPlayOnAwake(false);

    auto* player = go.AddComponent<Player_Gamer>();
    player->headerT = &header->transform();
    player->mAnimator = humanoid->animator();
    player->sfxSource = voice;
    return &go;
}

}  // namespace vorn
