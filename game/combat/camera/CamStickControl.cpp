/*
 * Places the gameplay camera in LateUpdate, in one of three ways: an orbit round the soldier in
 * the menu, a chase behind a headshot bullet, or the normal play view. Event handlers mostly
 * change targets and flags, and PlayView eases its own smoothed copies toward those targets. The
 * pivot carries position and aim, while the child camera carries the local gap and field of view.
 * Awake must run first, since it records the resting pose that the handlers return to.
 */
#include "game/combat/camera/CamStickControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/combat/scopes/Aim.h"
#include "game/combat/weapons/Bullet.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

#include <algorithm>

namespace vorn {
namespace {

constexpr float kWeaponAimFovRatio = 0.35f;  // the scope's zoom until a level says otherwise
constexpr float kShakeScale = 0.1f;
constexpr float kShakeSecondsPerUnit = 0.02f;  // onCameraShake(1), one shot, shakes for 0.02 s
constexpr float kOverlaySlerpRate = 20;
constexpr float kOverlayDegreesPerSecond = 5;
// The menu view turns the pivot round to face the soldier and looks down a little.
constexpr float kMenuPitch = -15;
constexpr float kMenuYaw = 160;
constexpr float kMenuLerpSpeed = 5;
const eng::Vec3 kMenuGap{1.1f, 3.0f, 0.0f};

}  // namespace

// Records the authored pose as the base, then sets both the shared targets and the smoothed values
// to it. With the two equal, the first play frame has nothing to ease, and targets left by an
// earlier scene do not pull the view away.
void CamStickControl::Awake() {
    eng::Transform& stick = transform();
    stickT = &stick;
    eng::Camera* camera = GetComponentInChildren<eng::Camera>(true);
    if (camera == nullptr) {
        eng::Log::Error("CamStickControl on {} has no camera among its children", name());
    } else {
        cam = eng::Ref<eng::Camera>(camera);
        camT = &camera->transform();
        baseFOV = camera->fieldOfView;
        AimFOV = baseFOV;
        baseCamRot = camT->localRotation();
    }

    baseEuler = stick.eulerAngles();
    AimPos = stick.position();
    movePos = AimPos;
    baseRot = stick.rotation();
    AimRot = baseRot;
    moveRot = baseRot;

    if (camT) baseGap = camT->localPosition();
    AimGap = baseGap;
    moveGap = baseGap;
    moveFOV = baseFOV;

    if (Aim* aim = gameObject().scene().FindObjectOfType<Aim>(true)) aimCanvas = &aim->transform();
    _playerTransform = FindPlayerSoldier();

    // Detached with its world pose kept, so the pivot's movement no longer carries it along.
    if (worldSpaceCam) worldSpaceCam->transform().SetParent(nullptr, true);

    // With a base field of view of 60 degrees the scope starts at 60 * 0.35 = 21.
    weaponAimFOV = baseFOV * kWeaponAimFovRatio;
    weaponAimGap = eng::Vector::Zero;

    _bulletTimeLookAt = &eng::GameObject::Create("BulletTimeLookAt", &stick)->transform();

    Keep(EventManager::onStartRotChanged.Subscribe(this, &CamStickControl::OnStartRotChanged));
}

// The soldier wakes its skin and weapon in its own creation step, which may come after ours.
void CamStickControl::Start() { _playerTransform = FindPlayerSoldier(); }

void CamStickControl::OnEnable() { RegisterEvents(); }

void CamStickControl::RegisterEvents() {
    if (registered_) return;
    registered_ = true;
    Keep(EventManager::onCameraShake.Subscribe(this, &CamStickControl::OnCameraShake));
    Keep(EventManager::onAim.Subscribe(this, &CamStickControl::OnAim));
    Keep(EventManager::onFPSCamera.Subscribe(this, &CamStickControl::OnFPSCamera));
    Keep(EventManager::onSniperCamera.Subscribe(this, &CamStickControl::OnSniperCamera));
    Keep(EventManager::onMenuActive.Subscribe(this, &CamStickControl::OnMenuActive));
    Keep(EventManager::onGameStart.Subscribe(this, &CamStickControl::OnGameStart));
    Keep(EventManager::Register_onHeadshotBulletTimeBegin(this, &CamStickControl::OnBulletTimeBegin));
    Keep(EventManager::Register_onHeadshotBulletTimeEnd(this, &CamStickControl::OnBulletTimeEnd));
}

// Climbs from each weapon through its parents until one carries the Player tag. Weapons held by
// anyone else run out of parents and are passed over. A null result keeps LateUpdate out of the
// orbit even while the menu is open.
eng::Transform* CamStickControl::FindPlayerSoldier() const {
    for (Weapon* weapon : gameObject().scene().FindObjectsOfType<Weapon>(true)) {
        for (eng::GameObject* go = &weapon->gameObject(); go != nullptr; go = go->ParentObject()) {
            if (go->CompareTag(Tags::Player)) return &go->transform();
        }
    }
    return nullptr;
}

void CamStickControl::LateUpdate() {
    if (!camT || !stickT) return;
    const float dt = eng::Time::deltaTime();
    // The menu and the bullet chase overwrite the camera's local rotation, so each frame starts
    // from the authored one and the play view never inherits theirs.
    camT->SetLocalRotation(baseCamRot);
    if (_isInMenu && _playerTransform) {
        MenuOrbit(dt);
    } else if (_isHeadshotBulletTime) {
        BulletTimeView();
    } else {
        PlayView(dt);
    }
}

// Moves the pivot round the soldier's vertical axis, then turns it to face him again. At the
// default 30 degrees a second a full turn takes 12 seconds.
void CamStickControl::MenuOrbit(float dt) {
    const eng::Vec3 soldier = _playerTransform->position();
    stickT->RotateAround(soldier, eng::Vector::Up, menuOrbitSpeed * dt);
    stickT->LookAt(soldier);
    camT->SetLocalPosition(menuOrbitCamPositionOffset);
    camT->SetLocalRotation(eng::Rotation::Euler(menuOrbitCamRotationOffset));
}

// Placed from the bullet alone; the smoothed play state is left as it was, so the view snaps back afterwards.
void CamStickControl::BulletTimeView() {
    Bullet* bullet = _bullet.get();
    // If the bullet is destroyed before the end event arrives, the pivot stays where the last
    // chase frame put it.
    if (bullet == nullptr) return;
    // Leaves the viewing direction entirely to the pivot's LookAt below.
    camT->SetLocalRotation(eng::Rotation::Identity);

    const float threshold = headshotBulletTimeEndRotationTravelThreshold;
    // Progress reaches 1 at the threshold, not at the end of the flight: with 0.75, a travel ratio
    // of 0.3 gives 0.4, and from 0.75 on the camera keeps its final angle. A threshold of zero
    // skips the division and uses the final angle at once.
    const float p = threshold > 0 ? eng::Mathf::Clamp01(std::min(bullet->TravelRatio, threshold) / threshold) : 1.0f;
    const eng::Vec3 distance = headshotBulletTimeCameraDistance.Evaluate(p);
    const eng::Quat orbit = eng::Rotation::Slerp(eng::Rotation::Euler(headshotBulletTimeCameraStartRotation),
                                                 eng::Rotation::Euler(headshotBulletTimeCameraEndRotation), p);

    const eng::Transform& bulletT = bullet->transform();
    const eng::Vec3 bulletPos = bulletT.position();
    // Only the bullet's yaw turns the camera offset, so a shot fired up or down does not tilt the
    // camera's path.
    const eng::Quat heading = eng::Rotation::AngleAxis(bulletT.eulerAngles().y, eng::Vector::Up);
    stickT->SetPosition(bulletPos + orbit * (heading * distance));

    if (_bulletTimeLookAt) {
        // Unlike the camera offset, this one follows the bullet's full rotation. The helper is a
        // child of the pivot, so its world position is set anew after the pivot has moved and
        // before it is read.
        _bulletTimeLookAt->SetPosition(bulletPos +
                                       bulletT.TransformDirection(headshotBulletTimeCameraLookAtOffset.Evaluate(p)));
        stickT->LookAt(_bulletTimeLookAt->position(), eng::Vector::Up);
    }
    if (eng::Camera* camera = cam.get().get()) camera->fieldOfView = headshotBulletTimeFov.Evaluate(p);
}

void CamStickControl::PlayView(float dt) {
    movePos = eng::Vector::Lerp(movePos, AimPos, eng::Mathf::Clamp01(dt * LerpPosSpeed));
    moveRot = eng::Rotation::Slerp(moveRot, AimRot, eng::Mathf::Clamp01(dt * LerpRotSpeed));
    moveGap = eng::Vector::Lerp(moveGap, AimGap, eng::Mathf::Clamp01(dt * LerpGapSpeed));
    moveFOV = eng::Mathf::Lerp(moveFOV, AimFOV, eng::Mathf::Clamp01(dt * LerpFOVSpeed));
    Shake(dt);

    // The shake is added only to the placed position, not to movePos, so offsets do not build up
    // from frame to frame.
    stickT->SetPositionAndRotation(movePos + shakeVector, moveRot);
    // The recoil kick rides on top of the smoothed aim, angle by angle.
    stickT->SetEulerAngles(stickT->eulerAngles() + RotDiff.get());

    camT->SetLocalPosition(moveGap);
    if (eng::Camera* camera = cam.get().get()) camera->fieldOfView = moveFOV;
    // Comes last because it copies the camera's final world pose for this frame.
    FollowOverlay(dt);
}

// Holds one random offset for shakeSwitch seconds before drawing another, and returns to zero on
// the first frame after the time runs out. With the default amount the offset is at most 0.05 *
// 0.1 = 0.005 units.
void CamStickControl::Shake(float dt) {
    if (shakeDuration <= 0) {
        shakeVector = eng::Vector::Zero;
        return;
    }
    if (dummyShakeSwitch <= 0) {
        shakeVector = eng::Random::InsideUnitSphere() * (shakeAmount * kShakeScale);
        dummyShakeSwitch = shakeSwitch;
    }
    shakeDuration -= dt;
    dummyShakeSwitch -= dt;
}

// The overlay (and the ray cast through its crosshair) trails the camera a little when it turns fast.
void CamStickControl::FollowOverlay(float dt) {
    eng::Transform* overlay = aimCanvas.get();
    if (overlay == nullptr) return;
    const eng::Quat camRot = camT->rotation();
    overlay->SetPosition(camT->position());
    // Position is copied exactly; only rotation lags. At 60 frames a second a third of the angle
    // closes per frame, and the capped step then finishes off the last fraction of a degree.
    const eng::Quat eased = eng::Rotation::Slerp(overlay->rotation(), camRot, dt * kOverlaySlerpRate);
    overlay->SetRotation(eng::Rotation::RotateTowards(eased, camRot, dt * kOverlayDegreesPerSecond));
}

// Changes the yaw only. Target and smoothed rotation are set together so the view cuts to the new
// heading instead of swinging there, and the new base is what OnGameStart returns to.
void CamStickControl::OnStartRotChanged(float yRot) {
    const eng::Vec3 euler = stickT->eulerAngles();
    stickT->SetEulerAngles({euler.x, yRot, euler.z});
    baseRot = stickT->rotation();
    AimRot = baseRot;
    moveRot = baseRot;
}

void CamStickControl::OnCameraShake(float duration) {
    // A new shake replaces what is left of the running one; they do not add up.
    shakeDuration = duration * kShakeSecondsPerUnit;
    dummyShakeSwitch = -1;  // a fresh offset on the next frame
}

void CamStickControl::OnAim(bool state) {
    // Aim changes during the chase are dropped, so the play view resumes with the zoom and gap
    // targets it had before.
    if (_isHeadshotBulletTime) return;
    AimFOV = state ? weaponAimFOV : baseFOV;
    AimGap = state ? weaponAimGap : baseGap;
}

void CamStickControl::OnFPSCamera() {
    // Aiming then moves the camera onto the pivot without zooming. Like the sniper setting, this
    // is only picked up by the next OnAim.
    weaponAimFOV = baseFOV;
    weaponAimGap = eng::Vector::Zero;
}

void CamStickControl::OnSniperCamera(float fovRatio) {
    // The ratio applies to the base field of view, not the current one, so repeated calls do not
    // compound: 0.25 of 60 gives 15 each time.
    weaponAimFOV = baseFOV * fovRatio;
    weaponAimGap = eng::Vector::Zero;
}

// The gap and rotation targets matter when there is no soldier to orbit, since PlayView then runs
// during the menu; otherwise MenuOrbit places the view.
void CamStickControl::OnMenuActive() {
    LerpRotSpeed = kMenuLerpSpeed;
    LerpGapSpeed = kMenuLerpSpeed;
    AimGap = kMenuGap;
    AimRot = eng::Rotation::Euler(baseEuler.x + kMenuPitch, baseEuler.y + kMenuYaw, baseEuler.z);
    stickT->SetPositionAndRotation(AimPos, AimRot);
    if (camT) {
        camT->SetLocalPosition(menuOrbitCamPositionOffset);
        camT->SetLocalRotation(eng::Rotation::Euler(menuOrbitCamRotationOffset));
    }
    _isInMenu = true;
}

// The lerp speeds stay as the menu left them.
void CamStickControl::OnGameStart() {
    _isInMenu = false;
    // The menu changed only the gap and rotation targets, so position and field of view need no
    // reset.
    AimGap = baseGap;
    AimRot = baseRot;
}

void CamStickControl::OnBulletTimeBegin(Bullet* bullet, AimInfo /*aimInfo*/) {
    _bullet = bullet;
    _isHeadshotBulletTime = true;
}

void CamStickControl::OnBulletTimeEnd() {
    _bullet = nullptr;
    _isHeadshotBulletTime = false;
}

}  // namespace vorn
