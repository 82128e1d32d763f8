#pragma once
// The component on every character model a skin spawns: it knows the weapon socket and holds the weapon.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace vorn {

class Weapon;

class SkinObj : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Transform> weaponSocket;

    eng::Animator* mAnimator() const;
    vorn::Weapon* weapon() const;

    void Prepare();
    // Replaces the held weapon with a copy of the prefab under the socket; null when the prefab is unknown.
    vorn::Weapon* AttachWeapon(std::string_view weaponPrefab);

private:
    eng::Ref<eng::Animator> mAnimator_;
    eng::Ref<vorn::Weapon> weapon_;
};

}  // namespace vorn
