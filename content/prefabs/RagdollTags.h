#pragma once
// The engine never writes tags: the character prefabs mark the head bone "Head" (a hit there is a headshot)
// and every other bone "DamageCollider".
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/Tags.h"

#include <string>

namespace vorn {

inline void TagRagdollBones(eng::Ragdoll& ragdoll) {
    for (int i = 0; i < eng::kBoneCount; ++i) {
        const eng::Bone bone = eng::Bones::At(i);
        eng::CapsuleCollider* collider = ragdoll.collider(bone);
        if (collider == nullptr) continue;
        const std::string_view tag = bone == eng::Bone::Head ? Tags::Head : Tags::DamageCollider;
        collider->gameObject().SetTag(std::string(tag));
    }
}

}  // namespace vorn
