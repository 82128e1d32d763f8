/*
 * Assembles a contestant around a ready-made humanoid, whose object becomes the root that the
 * later components are added to. Register ties Build to the prefab name. Build works outwards from
 * the figure: hit tags on the ragdoll, then navigation, outline, header and voice. Gamer comes
 * last because the header, animator and voice it points at must exist first.
 */
#include "content/prefabs/ContestantPrefab.h"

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
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Outline.h"
#include "game/characters/Gamer.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

#include <string>

namespace vorn {

void ContestantPrefab::Register() { eng::Prefabs::Register(std::string(kName), &ContestantPrefab::Build); }

eng::GameObject* ContestantPrefab::Build(eng::Transform* parent) {
    eng::HumanoidOptions options;
    options.name = "Gamer";
    options.state = "Idle";
    // The contestant draws its number when it wakes and writes it on the tracksuit.
    eng::Humanoid* humanoid = eng::Humanoid::Create(parent, eng::Mannequin::Contestant(0), options);
    eng::GameObject& go = humanoid->gameObject();
    go.SetTag(std::string(Tags::Agent));
    go.SetLayer(eng::LayerMask::NameToLayer(Layers::Agent));
    // A humanoid may come without a ragdoll; the bones then get no hit tags and the rest of the
    // build carries on.
    if (eng::Ragdoll* ragdoll = humanoid->ragdoll()) TagRagdollBones(*ragdoll);

    auto* nav = go.AddComponent<eng::NavMeshAgent>();
    nav->SetSpeed(kRunSpeed);
    nav->SetAngularSpeed(kTurnSpeed);
    nav->SetAcceleration(kAcceleration);

    auto* outline = go.AddComponent<eng::Outline>();
    outline->SetEnabled(false);

    eng::GameObject* header = eng::GameObject::Create("Header", &go.transform());
    header->transform().SetLocalPosition({0, kHeaderHeight, 0});

    // The voice a shot is heard from when the contestant is killed without a visible shooter.
    auto* voice = go.AddComponent<eng::AudioSource>();
    voice->SetPlayOnAwake(false);

    auto* gamer = go.AddComponent<Gamer>();
    // The agent and the outline are not handed over here; they can be reached as components of the
    // same object.
    gamer->headerT = &header->transform();
    gamer->mAnimator = humanoid->animator();
    gamer->sfxSource = voice;
    return &go;
}

}  // namespace vorn
