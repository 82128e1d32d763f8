#pragma once
// The red-light templates.
//
// "Doll_Android": the giant doll, about 7 m tall, standing with its back to the field (facing +Z) so that its
// head, which starts out watching the field (yaw 180), turns away for green and back for red. Two eyes on the
// face give the lasers their origin; a red lamp over the head is the warning shown on red; one voice turns the
// head, another sings the song. A box around the body stops bullets (no one can hurt the doll).
// "DollLaser": the red line the doll draws from an eye to a caught contestant's head.
// "GreenLine": the finish line: a trigger on the "IgnoreRaycast" layer, tagged "GreenLine", kWidth wide across
// X, with a painted strip on the ground. Its origin is on the ground at the line's middle.
#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class DollPrefab {
public:
    static constexpr std::string_view kDollName = "Doll_Android";
    static constexpr std::string_view kLaserName = "DollLaser";
    static constexpr std::string_view kGreenLineName = "GreenLine";
    static constexpr float kHeadHeight = 5.9f;     // the head's centre above the doll's feet
    static constexpr float kWidth = 44;            // the finish line spans the whole field
    static constexpr float kLineHeight = 3;        // tall enough for a jumping contestant's every bone
    static constexpr float kLineDepth = 0.6f;
    static constexpr float kLaserWidth = 0.04f;

    static void Register();
    static eng::GameObject* BuildDoll(eng::Transform* parent);
    static eng::GameObject* BuildLaser(eng::Transform* parent);
    static eng::GameObject* BuildGreenLine(eng::Transform* parent);
};

}  // namespace vorn
