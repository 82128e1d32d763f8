#pragma once
// The contestant: a numbered figure in the teal tracksuit, walking the navigation mesh, with the ragdoll the
// shots hit (head "Head", every other bone "DamageCollider"), an outline that stays off until the level marks
// it, and the contestant AI. Spawn copies with eng::Instantiate(ContestantPrefab::kName).
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class ContestantPrefab {
public:
    static constexpr std::string_view kName = "Gamer";
    // The running speed the run cycle's stride fits; each contestant scales it by its own pace.
    static constexpr float kRunSpeed = 3.4f;
    static constexpr float kTurnSpeed = 540;  // degrees per second: contestants turn on the spot
    static constexpr float kAcceleration = 10;
    static constexpr float kHeaderHeight = 2.2f;  // metres: the floating label clears the head

    // Adds the prefab to eng::Prefabs; calling it again changes nothing.
    static void Register();
    static eng::GameObject* Build(eng::Transform* parent);
};

}  // namespace vorn
