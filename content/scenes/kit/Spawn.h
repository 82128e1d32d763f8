#pragma once
// The guarded spawn: a prefab copy at a point, with an error in the log naming the missing template (and where
// to register it) instead of a crash further on. The typed helpers spawn a contestant or a guard and return its
// component, or null when the prefab is missing or lacks it.
#include "content/prefabs/GuardPrefab.h"
#include "content/scenes/kit/ContestantDresser.h"
#include "engine/math/Types.h"

#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class Gamer;
class VornSoldier;

class Spawn {
public:
    static bool Available(std::string_view prefab);
    // Null, with an error logged, when `prefab` is not registered.
    static eng::GameObject* Prefab(std::string_view prefab, eng::Transform* parent = nullptr);
    static eng::GameObject* Prefab(std::string_view prefab, const eng::Vec3& at, const eng::Quat& rotation,
                                   eng::Transform* parent = nullptr);

    // A contestant ("Gamer") standing at `at` facing `rotation`, dressed as `look` says (ContestantDresser).
    static Gamer* Contestant(const eng::Vec3& at, const eng::Quat& rotation, eng::Transform* parent = nullptr,
                             const ContestantLook& look = {});
    // An armed guard; `prefab` picks the mask (GuardPrefab's names), the default draws one at random.
    static VornSoldier* Guard(const eng::Vec3& at, const eng::Quat& rotation, eng::Transform* parent = nullptr,
                              std::string_view prefab = GuardPrefab::kName);
};

}  // namespace vorn
