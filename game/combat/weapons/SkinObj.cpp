/*
 * Looks up the animator and weapon below a character model and swaps the held weapon for a fresh
 * prefab copy. The getters return null until Prepare or AttachWeapon has found something.
 */
#include "game/combat/weapons/SkinObj.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "game/combat/weapons/Weapon.h"

namespace vorn {

eng::Animator* SkinObj::mAnimator() const { return mAnimator_.get(); }

vorn::Weapon* SkinObj::weapon() const { return weapon_.get(); }

void SkinObj::Prepare() {
    mAnimator_ = GetComponentInChildren<eng::Animator>(true);
    weapon_ = GetComponentInChildren<vorn::Weapon>(true);
}

vorn::Weapon* SkinObj::AttachWeapon(std::string_view weaponPrefab) {
    if (vorn::Weapon* held = weapon_.get()) eng::Destroy(&held->gameObject());
    // Cleared before the spawn, so the early return below leaves no weapon recorded.
    weapon_ = nullptr;
    // A model without a socket holds the weapon at its own origin rather than dropping it.
    eng::Transform* socket = weaponSocket ? weaponSocket.get() : &transform();
    eng::GameObject* go = eng::Instantiate(weaponPrefab, socket);
    if (go == nullptr) return nullptr;
    // The weapon takes the socket's pose exactly, whatever pose the prefab was saved with.
    go->transform().SetLocalPosition(eng::Vec3(0.0f));
    go->transform().SetLocalRotation(eng::Rotation::Identity);
    weapon_ = go->GetComponentInChildren<vorn::Weapon>(true);
    return weapon_.get();
}

}  // namespace vorn
