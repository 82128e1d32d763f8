#pragma once
// "NeedleHand": the player's right hand pinching the carving needle, seen from above while carving the cookie.
// Its origin is the needle's tip (tagged "Needle": a small trigger sphere that the cookie's sensors feel) and its
// axes are those of the cookie's working area: the forearm comes in from the player's side, toward -z and +x.
// The hand and forearm (in the contestant's teal sleeve) sit on a small rig whose animator plays "Still", or "Shake"
// while the bool "Shaking" is on, a tremble about the wrist that leaves the tip's sensor where it is. The sugar
// dust at the tip ("SugarDust") is hidden until the hand shows it.
#include "engine/math/Types.h"

#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class NeedleHandPrefab {
public:
    static constexpr std::string_view kName = "NeedleHand";
    static constexpr std::string_view kNeedleName = "Needle";
    static constexpr std::string_view kParticlesName = "SugarDust";
    static constexpr std::string_view kStillState = "Still";
    static constexpr std::string_view kShakeState = "Shake";
    // The needle's tip: a sphere this big finds the cookie's sensors.
    static constexpr float kTipRadius = 0.003f;
    static constexpr float kNeedleLength = 0.075f;

    // Adds the prefab and the rig's two clips; calling it again changes nothing.
    static void Register();
    static eng::GameObject* Build(eng::Transform* parent);
};

}  // namespace vorn
