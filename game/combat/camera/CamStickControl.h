#pragma once
// Drives the level's one gameplay camera. Other code never moves the camera: it writes the shared targets
// below and this eases the pivot and its child camera toward them once per frame, after every other update.
// On top: the orbit round the soldier during the start menu, the scope zoom, a short shake per shot, and the
// chase camera that follows the bullet in headshot bullet time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Static.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/AnimationCurveVector3.h"
#include "engine/math/Types.h"
#include "game/core/AimInfo.h"

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng

namespace vorn {

class Bullet;

class CamStickControl : public eng::Component {
public:
    // Shared by the whole run; a new scene does not reset them (the speeds carry over, the targets are
    // re-seeded by the scene's own camera).
    // (Static: one run is one World, and every test's new World starts them afresh.)
    static inline eng::Static<float> LerpPosSpeed{10.0f};
    static inline eng::Static<float> LerpRotSpeed{20.0f};
    static inline eng::Static<float> LerpGapSpeed{10.0f};
    static inline eng::Static<float> LerpFOVSpeed{10.0f};
    static inline eng::Static<eng::Vec3> AimPos{eng::Vec3(0.0f)};
    static inline eng::Static<eng::Quat> AimRot{eng::Quat(1.0f, 0.0f, 0.0f, 0.0f)};
    static inline eng::Static<eng::Vec3> RotDiff{eng::Vec3(0.0f)};
    static inline eng::Static<eng::Vec3> AimGap{eng::Vec3(0.0f)};
    static inline eng::Static<float> AimFOV{60.0f};
    static inline eng::Static<eng::Ref<eng::Camera>> cam;

    // Authored.
    float menuOrbitSpeed = 30;
    eng::Vec3 menuOrbitCamPositionOffset{0.0f};
    eng::Vec3 menuOrbitCamRotationOffset{0.0f};
    eng::AnimationCurve headshotBulletTimeFov{{{0.0f, 30.0f}, {1.0f, 30.0f}}};
    eng::AnimationCurveVector3 headshotBulletTimeCameraDistance;
    eng::Vec3 headshotBulletTimeCameraStartRotation{0.0f};
    eng::Vec3 headshotBulletTimeCameraEndRotation{0.0f};
    eng::AnimationCurveVector3 headshotBulletTimeCameraLookAtOffset;
    float headshotBulletTimeEndRotationTravelThreshold = 0.75f;
    eng::Ref<eng::GameObject> worldSpaceCam;
    float shakeAmount = 0.05f;
    float shakeSwitch = 0.01f;

    bool isInMenu() const { return _isInMenu; }
    bool isHeadshotBulletTime() const { return _isHeadshotBulletTime; }
    eng::Vec3 shake() const { return shakeVector; }
    float weaponFov() const { return weaponAimFOV; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The player soldier: the "Player"-tagged object that holds a weapon. The player as contestant carries the
    // tag too but no weapon, and its levels must not orbit.
    eng::Transform* FindPlayerSoldier() const;
    void RegisterEvents();
    void MenuOrbit(float dt);
    void BulletTimeView();
    void PlayView(float dt);
    void Shake(float dt);
    void FollowOverlay(float dt);

    void OnStartRotChanged(float yRot);
    void OnCameraShake(float duration);
    void OnAim(bool state);
    void OnFPSCamera();
    void OnSniperCamera(float fovRatio);
    void OnMenuActive();
    void OnGameStart();
    void OnBulletTimeBegin(Bullet* bullet, AimInfo aimInfo);
    void OnBulletTimeEnd();

    eng::Ref<eng::Transform> aimCanvas;
    bool _isInMenu = false;
    eng::Ref<eng::Transform> _playerTransform;
    bool _isHeadshotBulletTime = false;
    eng::Ref<Bullet> _bullet;
    eng::Ref<eng::Transform> _bulletTimeLookAt;
    eng::Ref<eng::Transform> stickT;
    eng::Ref<eng::Transform> camT;
    eng::Vec3 movePos{0.0f};
    eng::Vec3 moveGap{0.0f};
    eng::Vec3 shakeVector{0.0f};
    eng::Quat baseRot{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Quat moveRot{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Quat baseCamRot{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Vec3 baseEuler{0.0f};
    float shakeDuration = 0;
    float dummyShakeSwitch = 0.01f;
    eng::Vec3 baseGap{0.0f};
    float moveFOV = 60;
    float baseFOV = 60;
    float weaponAimFOV = 60;
    eng::Vec3 weaponAimGap{0.0f};
    bool registered_ = false;  // handlers go in once, however often the component is re-enabled
};

}  // namespace vorn
