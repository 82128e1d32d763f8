#include "content/prefabs/CameraRigPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CamStickControl.h"

#include <string>
#include <vector>

namespace vorn {
namespace {

using eng::AnimationCurve;
using eng::Vec3;

// Menu orbit: a slow turn that shows the whole soldier, starting from the front right.
constexpr float kMenuOrbitSpeed = 12;                 // degrees per second: one turn in half a minute
constexpr Vec3 kMenuCameraFromSoldier{0.9f, 1.7f, 2.9f};  // about 3 m away, a little above the eye
constexpr Vec3 kMenuLookFromSoldier{0.0f, 1.0f, 0.0f};    // the waist, so head and feet both fit

// Bullet time, for a portrait screen: the chase starts beside and behind the bullet (its profile leaving the
// muzzle) and swings round behind it while the view narrows, so by the end it looks down the line at the head.
// The look point stays on the bullet until late and then runs ahead, keeping both in frame.
constexpr Vec3 kChaseStart{0.45f, 0.08f, -0.35f};      // in the bullet's heading: right, up, back
constexpr Vec3 kChaseEndBehind{0.0f, 0.25f, -1.8f};    // where the turn ends: behind and above, the head in frame
constexpr float kChaseOrbitDegrees = 52;               // kChaseStart's angle off the line behind
constexpr float kChaseStartFov = 50;
constexpr float kChaseEndFov = 30;
const std::vector<eng::Keyframe> kChaseLookAhead = {{0, 0.05f}, {0.5f, 0.2f}, {0.8f, 0.8f}, {1, 5}};

// The pivot, looking down at the soldier's feet from the eye, orbits with the camera on it: express the
// wanted camera pose (in the soldier's axes) in that turning frame, so every orbit angle frames the same.
void AuthorMenuOrbit(CamStickControl& control) {
    const Vec3 pivot = CameraRigPrefab::kPivotFromSoldier;
    const eng::Quat pivotRot = eng::Rotation::LookRotation(-pivot, eng::Vector::Up);
    const eng::Quat toPivot = eng::Rotation::Inverse(pivotRot);
    const eng::Quat cameraRot =
        eng::Rotation::LookRotation(kMenuLookFromSoldier - kMenuCameraFromSoldier, eng::Vector::Up);
    control.menuOrbitSpeed = kMenuOrbitSpeed;
    control.menuOrbitCamPositionOffset = toPivot * (kMenuCameraFromSoldier - pivot);
    control.menuOrbitCamRotationOffset = eng::Rotation::ToEuler(toPivot * cameraRot);
}

void AuthorBulletTime(CamStickControl& control) {
    // Authored before the turn, so the turn brings it to kChaseEndBehind.
    const Vec3 end = eng::Rotation::AngleAxis(-kChaseOrbitDegrees, eng::Vector::Up) * kChaseEndBehind;
    control.headshotBulletTimeCameraDistance =
        eng::AnimationCurveVector3(AnimationCurve::EaseInOut(0, kChaseStart.x, 1, end.x),
                                   AnimationCurve::EaseInOut(0, kChaseStart.y, 1, end.y),
                                   AnimationCurve::EaseInOut(0, kChaseStart.z, 1, end.z));
    control.headshotBulletTimeCameraStartRotation = eng::Vector::Zero;
    control.headshotBulletTimeCameraEndRotation = Vec3(0, kChaseOrbitDegrees, 0);
    control.headshotBulletTimeCameraLookAtOffset = eng::AnimationCurveVector3(
        AnimationCurve::Constant(0, 1, 0), AnimationCurve::Constant(0, 1, 0), AnimationCurve(kChaseLookAhead));
    control.headshotBulletTimeFov = AnimationCurve::EaseInOut(0, kChaseStartFov, 1, kChaseEndFov);
}

}  // namespace

void CameraRigPrefab::Register() { eng::Prefabs::Register(std::string(kName), &CameraRigPrefab::Build); }

eng::GameObject* CameraRigPrefab::Build(eng::Transform* parent) {
    eng::GameObject* rig = eng::GameObject::Create(std::string(kName), parent);

    // First among the children: the controller takes the first camera it finds.
    eng::GameObject* cameraGo = eng::GameObject::Create(std::string(kCameraName), &rig->transform());
    cameraGo->SetTag("MainCamera");
    cameraGo->transform().SetLocalPosition(kCameraGap);
    cameraGo->AddComponent<eng::Camera>()->fieldOfView = kFieldOfView;

    // Left where the rig was spawned; it draws nothing until a level switches it on.
    eng::GameObject* spare = eng::GameObject::Create(std::string(kWorldSpaceCamName), &rig->transform());
    auto* spareCamera = spare->AddComponent<eng::Camera>();
    spareCamera->fieldOfView = kFieldOfView;
    spareCamera->clearFlags = eng::CameraClear::DepthOnly;
    spareCamera->depth = 1;
    spareCamera->SetEnabled(false);

    auto* control = rig->AddComponent<CamStickControl>();
    AuthorMenuOrbit(*control);
    AuthorBulletTime(*control);
    control->worldSpaceCam = spare;
    return rig;
}

eng::Vec3 CameraRigPrefab::PivotBeside(const eng::Transform& soldier) {
    const eng::Quat facing = eng::Rotation::AngleAxis(soldier.eulerAngles().y, eng::Vector::Up);
    return soldier.position() + facing * kPivotFromSoldier;
}

eng::GameObject* CameraRigPrefab::SpawnBeside(const eng::Transform& soldier, eng::Transform* parent) {
    const eng::Quat facing = eng::Rotation::AngleAxis(soldier.eulerAngles().y, eng::Vector::Up);
    return eng::Instantiate(kName, PivotBeside(soldier), facing, parent);
}

}  // namespace vorn
