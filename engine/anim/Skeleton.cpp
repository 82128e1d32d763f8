/*
 * Builds a character's bone objects and hands out their transforms. Create fills the handles in
 * bones_, and resolvedBones turns them into plain pointers that it keeps until the global death
 * count changes.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

#include <string>

namespace eng {

Skeleton* Skeleton::Create(GameObject& character) {
    auto* skeleton = character.AddComponent<Skeleton>();
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneInfo& info = Bones::Info(Bones::At(i));
        // A parent must have a lower index than its children, or its handle would still be empty
        // here.
        Transform* parent = info.parent < 0 ? &character.transform() : skeleton->bones_[info.parent].get();
        GameObject* go = GameObject::Create(std::string(info.name), parent);
        go->transform().SetLocalPosition(info.restPosition);
        skeleton->bones_[static_cast<size_t>(i)] = &go->transform();
    }
    GameObject* socket = GameObject::Create("WeaponSocket", skeleton->bone(Bone::HandR));
    socket->transform().SetLocalPosition(Vec3(0, -0.07f, 0));
    socket->transform().SetLocalRotation(Rotation::Euler(90, 0, 0));  // +Z down the fingers
    skeleton->weaponSocket_ = &socket->transform();
    return skeleton;
}

const std::array<Transform*, kBoneCount>& Skeleton::resolvedBones() const {
    const uint64_t deaths = Object::DeathCount();
    // The stored count starts at the largest 64-bit value, so the first call resolves.
    if (deaths != resolvedAtDeaths_) {
        for (size_t i = 0; i < bones_.size(); ++i) resolved_[i] = bones_[i].get();
        resolvedAtDeaths_ = deaths;
    }
    return resolved_;
}

// Leaves scale and the weapon socket as they are, and skips destroyed bones.
void Skeleton::ResetToRestPose() {
    for (int i = 0; i < kBoneCount; ++i) {
        Transform* t = bones_[static_cast<size_t>(i)].get();
        if (t == nullptr) continue;
        t->SetLocalPosition(Bones::Info(Bones::At(i)).restPosition);
        t->SetLocalRotation(Rotation::Identity);
    }
}

}  // namespace eng
