#pragma once
// The armed guard: the pink suit and hood, the black mask with its circle, triangle or square, the "GuardRifle"
// (a Weapon with its shot sound) put in the right hand when the level begins, the red aiming laser from the
// muzzle and a warning light over the head, both hidden until it aims. The head bone is tagged "Head", every
// other bone "DamageCollider".
#include "engine/anim/Mannequin.h"

#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class GuardPrefab {
public:
    // A guard with a mask drawn at random; the three masks also have their own prefabs.
    static constexpr std::string_view kName = "VornSoldier";
    static constexpr std::string_view kCircleName = "VornSoldier_Circle";
    static constexpr std::string_view kTriangleName = "VornSoldier_Triangle";
    static constexpr std::string_view kSquareName = "VornSoldier_Square";
    static constexpr std::string_view kRifleName = "GuardRifle";
    static constexpr float kLaserWidth = 0.05f;  // wide enough to read through the scope at 40 m

    static void Register();
    static eng::GameObject* Build(eng::Transform* parent, eng::MaskShape shape);
    static eng::GameObject* BuildRifle(eng::Transform* parent);
};

}  // namespace vorn
