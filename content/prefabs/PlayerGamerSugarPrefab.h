#pragma once
// "Player_Gamer_Sugar": the player's own contestant at the sugar cookie, number 456, tagged "Player", seated
// cross-legged and carving. It carries two bodies, "MainChar" and "IOSChar" (the iOS one with its hair tied up),
// of which the player keeps one when it wakes; each has the ragdoll the guards' shots hit. The outline stays off
// until the player becomes the guards' target. The hand, its working area and the joystick are the scene's to
// wire (Player_Gamer_Sugar's hand, handReferencePosition, handBounds, handSpeed).
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class PlayerGamerSugarPrefab {
public:
    static constexpr std::string_view kName = "Player_Gamer_Sugar";
    static constexpr std::string_view kMainCharName = "MainChar";
    static constexpr std::string_view kIOSCharName = "IOSChar";
    static constexpr float kHeaderHeight = 1.5f;  // metres: the label clears a seated head

    // Adds the prefab to eng::Prefabs; calling it again changes nothing.
    static void Register();
    static eng::GameObject* Build(eng::Transform* parent);
};

}  // namespace vorn
