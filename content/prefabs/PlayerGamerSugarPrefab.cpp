/*
 * Builds the seated contestant of the cookie level as one tagged root with two alternative bodies
 * under it. BuildBody makes each body from a Mannequin and tags its ragdoll, while the outline,
 * the header point and the voice belong to the root. Build then hands pointers to these parts to
 * the Player_Gamer_Sugar component before returning.
 */
#include "content/prefabs/PlayerGamerSugarPrefab.h"

#include "content/prefabs/RagdollTags.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Mannequin.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/levels/cookiegamer/Player_Gamer_Sugar.h"

#include <string>

namespace vorn {
namespace {

constexpr const char* kCarveState = "CarveSugar";

eng::GameObject* BuildBody(eng::Transform& parent, std::string_view name, const eng::Mannequin& look) {
    eng::HumanoidOptions options;
    options.name = std::string(name);
    options.state = kCarveState;
    eng::Humanoid* humanoid = eng::Humanoid::Create(&parent, look, options);
    eng::GameObject& go = humanoid->gameObject();
    go.SetLayer(eng::LayerMask::NameToLayer(Layers::Agent));
    // A humanoid may come without a ragdoll; then no bone gets a tag.
    if (eng::Ragdoll* ragdoll = humanoid->ragdoll()) TagRagdollBones(*ragdoll);
    return &go;
}

}  // namespace

void PlayerGamerSugarPrefab::Register() { eng::Prefabs::Register(std::string(kName), &PlayerGamerSugarPrefab::Build); }

eng::GameObject* PlayerGamerSugarPrefab::Build(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kName), parent);
    go->SetTag(std::string(Tags::Player));
    go->SetLayer(eng::LayerMask::NameToLayer(Layers::Agent));
    const eng::Mannequin main = eng::Mannequin::Contestant(Player_Gamer_Sugar::kID);
    // Copied from the first look, so the two bodies share the same number and differ only in
    // headwear.
    eng::Mannequin ios = main;
    ios.headwear = eng::Headwear::Bun;
    eng::GameObject* mainChar = BuildBody(go->transform(), kMainCharName, main);
    eng::GameObject* iosChar = BuildBody(go->transform(), kIOSCharName, ios);

    auto* outline = go->AddComponent<eng::Outline>();
    outline->SetEnabled(false);
    eng::GameObject* header = eng::GameObject::Create("Header", &go->transform());
    // Hung from the root, not from a body, so the point survives whichever body is dropped.
    header->transform().SetLocalPosition({0, kHeaderHeight, 0});
    // The voice the guards' shot is heard from.
    auto* voice = go->AddComponent<eng::AudioSource>();
    // Silent until code plays it.
    voice->SetPlayOnAwake(false);

    auto* player = go->AddComponent<Player_Gamer_Sugar>();
    player->mainChar = mainChar;
    player->iosChar = iosChar;
    player->headerT = &header->transform();
    player->sfxSource = voice;
    return go;
}

}  // namespace vorn
