#pragma once
// "Player_Gamer": the player's own contestant, number 456 in the teal tracksuit, tagged "Player", with the ragdoll
// the guards' shots hit, its green outline on, and a sensor round the body that finds the finish line (the
// line is a trigger volume tagged "GreenLine"). Spawn copies with eng::Instantiate(PlayerGamerPrefab::kName).
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class PlayerGamerPrefab {
public:
    static constexpr std::string_view kName = "Player_Gamer";
    static constexpr float kSensorRadius = 0.35f;  // metres round the body's axis
    static constexpr float kSensorHeight = 1.8f;   // the whole body, feet to head
    static constexpr float kHeaderHeight = 2.2f;   // metres: the floating label clears the head

    // Adds the prefab to eng::Prefabs; calling it again changes nothing.
    static void Register();
    static eng::GameObject* Build(eng::Transform* parent);
};

}  // namespace vorn
