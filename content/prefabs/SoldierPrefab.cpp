#include "content/prefabs/SoldierPrefab.h"

#include "content/prefabs/RagdollTags.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Mannequin.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rotation.h"
#include "game/characters/AnimState_Reload.h"
#include "game/characters/Player_Soldier.h"
#include "game/combat/weapons/SkinObj.h"
#include "game/core/Tags.h"

#include <array>

namespace vorn {
namespace {

constexpr int kSkinCount = static_cast<int>(kSkinIDNames.names.size());

// The iOS look of each skin, by SkinID: the same figure in another suit, so the two catalogues tell apart.
const std::array<eng::Color, kSkinCount> kIosSuits = {{
    {0.80f, 0.10f, 0.15f, 1},  // guard: crimson instead of pink
    {0.32f, 0.05f, 0.10f, 1},  // front man: burgundy instead of black
    {0.90f, 0.45f, 0.10f, 1},  // joker: orange instead of purple
    {0.10f, 0.12f, 0.35f, 1},  // dark lord: midnight blue
    {0.85f, 0.85f, 0.88f, 1},  // inquisitor: white armour
    {0.70f, 0.58f, 0.38f, 1},  // mercenary: desert tan
    {0.42f, 0.08f, 0.12f, 1},  // boss: maroon
    {0.15f, 0.50f, 0.55f, 1},  // teacher: teal cardigan
    {0.15f, 0.30f, 0.85f, 1},  // lola: blue dress
    {0.30f, 0.08f, 0.38f, 1},  // skelly: bones on dark purple
}};

eng::Mannequin LookOf(SkinID id, bool ios) {
    const int index = static_cast<int>(id);
    eng::Mannequin look = eng::Mannequin::Skin(index);
    if (ios) look.palette.suit = look.palette.legs = kIosSuits[static_cast<size_t>(index % kSkinCount)];
    return look;
}

// The socket runs down the fingers, which in the aiming pose do not point quite along the line of sight. The
// grip under it makes up the difference: posed as when aiming, the grip has the body's own axes.
eng::Quat AimingGripRotation(eng::Humanoid& humanoid) {
    const auto controller = eng::AnimatorController::Humanoid();
    const int aim = controller->IndexOf("Aim");
    eng::Skeleton* skeleton = humanoid.skeleton();
    if (aim < 0 || skeleton == nullptr || skeleton->weaponSocket() == nullptr) return eng::Rotation::Identity;
    eng::Pose pose;
    controller->state(aim).variants.front()->Sample(0, pose);
    for (int i = 0; i < eng::kBoneCount; ++i) {
        if (eng::Transform* bone = skeleton->bone(eng::Bones::At(i))) bone->SetLocalRotation(pose.rotations[i]);
    }
    const eng::Quat socketInBody =
        eng::Rotation::Inverse(humanoid.transform().rotation()) * skeleton->weaponSocket()->rotation();
    skeleton->ResetToRestPose();
    return eng::Rotation::Inverse(socketInBody);
}

}  // namespace

std::string SoldierPrefab::SkinPrefabName(SkinID id, bool ios) {
    std::string name(kSkinPrefix);
    name += kSkinIDNames.Name(id);
    if (ios) name += kIosSuffix;
    return name;
}

eng::GameObject* SoldierPrefab::BuildSkin(eng::Transform* parent, SkinID id, bool ios) {
    eng::HumanoidOptions options;
    options.name = SkinPrefabName(id, ios);
    options.state = "Idle";
    options.ragdollSettings.layer = eng::LayerMask::kIgnoreRaycast;
    eng::Humanoid* humanoid = eng::Humanoid::Create(parent, LookOf(id, ios), options);
    eng::GameObject& go = humanoid->gameObject();
    go.SetLayer(eng::LayerMask::NameToLayer("Player"));
    if (eng::Ragdoll* ragdoll = humanoid->ragdoll()) TagRagdollBones(*ragdoll);

    eng::GameObject* grip = eng::GameObject::Create(std::string(kGripName), humanoid->skeleton()->weaponSocket());
    grip->transform().SetLocalRotation(AimingGripRotation(*humanoid));
    go.AddComponent<SkinObj>()->weaponSocket = &grip->transform();
    go.AddComponent<AnimState_Reload>();
    return &go;
}

eng::AnimationCurve SoldierPrefab::BulletTimeSlowMotion() {
    // Slowest at a fifth of real speed; the 3 s flight then lasts about 6 s on screen.
    return eng::AnimationCurve({{0.0f, 1.0f}, {0.3f, 0.5f}, {0.5f, 0.2f}, {0.7f, 0.5f}, {1.0f, 1.0f}});
}

eng::GameObject* SoldierPrefab::BuildSoldier(eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(std::string(kName), parent);
    go->SetTag(std::string(Tags::Player));
    go->SetLayer(eng::LayerMask::NameToLayer("Player"));
    auto* voice = go->AddComponent<eng::AudioSource>();
    auto* soldier = go->AddComponent<Player_Soldier>();
    soldier->ID = kPlayerId;
    soldier->sfxSource = voice;
    soldier->bulletTimeSlowMotion = BulletTimeSlowMotion();
    soldier->bulletTimeDuration = kBulletTimeDuration;
    soldier->bulletTimeMaxCount = kBulletTimeMaxCount;
    return go;
}

void SoldierPrefab::Register() {
    for (int i = 0; i < kSkinCount; ++i) {
        const auto id = static_cast<SkinID>(i);
        for (bool ios : {false, true}) {
            eng::Prefabs::Register(SkinPrefabName(id, ios),
                                   [id, ios](eng::Transform* p) { return BuildSkin(p, id, ios); });
        }
    }
    eng::Prefabs::Register(std::string(kName), &SoldierPrefab::BuildSoldier);
}

}  // namespace vorn
