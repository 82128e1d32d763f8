#pragma once
// The aiming overlays and touch surfaces of the levels:
// - "SniperOverlay": the sniper scope. Its root carries Aim_Sniper and is the object the camera rig puts on
//   the camera; the drawn parts (reticle, the black vignette round the scope circle, the small crosshair) are
//   on a screen-space canvas below it and drift with the rig's lag (see Aim).
// - "FPSCrosshair": the machine gun's crosshair with four recoil marks.
// - "TouchToAimArea": the full-screen invisible button of the guard levels, with its two hints.
// - "Joystick": the on-screen joystick, its touch surface the whole screen. In the guard levels the aim area
//   hands its touches on to it; such a scene may switch the surface's raycastTarget off so that touches
//   outside the aim area's active time reach nothing.
// Each is a root canvas of its own, drawn under the HUD (negative sorting orders) so HUD buttons stay on top;
// a parent inside another canvas is therefore not used: the prefab is created at the scene root instead.
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class ScopePrefabs {
public:
    static constexpr std::string_view kSniperOverlayName = "SniperOverlay";
    static constexpr std::string_view kFPSCrosshairName = "FPSCrosshair";
    static constexpr std::string_view kTouchToAimAreaName = "TouchToAimArea";
    static constexpr std::string_view kJoystickName = "Joystick";

    // Clip names in the sniper overlay's animation player.
    static constexpr std::string_view kAimInClip = "AimIn";
    static constexpr std::string_view kAimOutClip = "AimOut";
    static constexpr std::string_view kHideClip = "Hide";

    static constexpr int kOverlaySortingOrder = -30;
    static constexpr int kJoystickSortingOrder = -20;
    static constexpr int kTouchAreaSortingOrder = -10;

    // Adds the four prefabs (and the reticle and hint sprites they draw); calling it again changes nothing.
    static void Register();
    static eng::GameObject* BuildSniperOverlay(eng::Transform* parent);
    static eng::GameObject* BuildFPSCrosshair(eng::Transform* parent);
    static eng::GameObject* BuildTouchToAimArea(eng::Transform* parent);
    static eng::GameObject* BuildJoystick(eng::Transform* parent);
};

}  // namespace vorn
