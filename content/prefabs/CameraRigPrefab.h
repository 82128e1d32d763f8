#pragma once
// The level's gameplay camera: a pivot carrying CamStickControl, the main camera under it a little behind and
// above the soldier's right shoulder, and a spare world-space camera that leaves the rig when it wakes.
// The pivot belongs at the soldier's eye (the scope view puts the camera on it): spawn the rig with
// SpawnBeside, or at PivotBeside's pose, so the menu orbit frames the soldier as authored here.
#include "engine/math/Types.h"

#include <string_view>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class CameraRigPrefab {
public:
    static constexpr std::string_view kName = "CameraRig";
    static constexpr std::string_view kCameraName = "Main Camera";
    static constexpr std::string_view kWorldSpaceCamName = "WorldSpaceCam";
    static constexpr float kFieldOfView = 60;
    // In the soldier's axes: at eye height, beside the head on the rifle side, so the scope sights past it.
    static constexpr eng::Vec3 kPivotFromSoldier{0.3f, 1.6f, 0.1f};
    // The camera under the pivot: behind and above the right shoulder, the soldier at the lower left.
    static constexpr eng::Vec3 kCameraGap{0.25f, 0.3f, -1.9f};

    static void Register();
    static eng::GameObject* Build(eng::Transform* parent);
    // Spawns a rig at the soldier's eye, facing as the soldier faces.
    static eng::GameObject* SpawnBeside(const eng::Transform& soldier, eng::Transform* parent = nullptr);
    static eng::Vec3 PivotBeside(const eng::Transform& soldier);
};

}  // namespace vorn
