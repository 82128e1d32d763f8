#pragma once
// The player's own guard: a masked soldier at a fixed post holding the sniper rifle or the machine gun chosen
// in the shop. A drag turns the aim, lifting the finger fires the sniper (holding fires the machine gun); it
// counts and reloads ammunition, kicks the view on recoil, and turns a headshot into a slow-motion bullet
// chase a set number of times per level.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "game/characters/Agent.h"
#include "game/core/AimInfo.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/LightState.h"
#include "game/core/PanelType.h"

#include <string>
#include <vector>

namespace vorn {

class EasyJoystick;
class SkinObj;
class Weapon;

class Player_Soldier : public Agent {
public:
    static constexpr float kMinAimSeconds = 0.2f;  // canShoot: a release sooner only lowers the scope
    static constexpr float kDragDegreesPerUnit = 0.05f;

    static inline eng::Static<eng::Ref<Player_Soldier>> Instance;

    // Authored.
    bool overrideWeaponPrefab = false;
    std::string weaponPrefab;
    eng::AnimationCurve bulletTimeSlowMotion{{{0.0f, 1.0f}, {1.0f, 1.0f}}};
    int bulletTimeMaxCount = 1;
    float bulletTimeDuration = 3;

    // The reload animation state was left: refill the magazine.
    void ReloadDone();
    void onReadyToFire() { readyToFire = true; }

    // Read by tests, the HUD and the range.
    int ammoCount() const { return ammoCount_; }
    int bulletTimeCount() const { return _bulletTimeCount; }
    bool aiming() const { return isAiming; }
    bool ready() const { return readyToFire; }
    bool gameStarted() const { return isGameStarted; }
    bool machineGunFiring() const { return machineGunAttacking; }
    eng::Vec3 aimEuler() const { return liveEuler; }
    Weapon* weapon() const;
    SkinObj* skinObj() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnDeath() override;

private:
    void SpawnSkin();
    bool canShoot() const;
    void ShowModel(bool show);

    void OnAim(bool state);
    void OnLightStateChanged(LightState lightState);
    void OnTargetActive(bool state);
    void OnLevelCompleted(LevelCompleteInfo info);
    void OnGameStart();
    void OnPanelClose();
    void OnPanelOpen(PanelType panelType);
    void OnStartRotChanged(float newRot);
    void OnPointerDown(eng::Vec2 position);
    void OnPointerUp(eng::Vec2 position);

    eng::Routine ShootSniper();
    eng::Routine HeadshotBulletTimeCR(AimInfo aimInfo);
    eng::Routine RepulseSniperCR();
    eng::Routine MachineShootCR();
    eng::Routine Reload();
    eng::Routine aimClose(bool wait);
    void SetRepulseDelta();
    void FollowKick(float dt);
    void ShootMachineGun(eng::Vec3& kick);
    void DragAim();

    eng::Subscription aim_;  // a dead soldier stops aiming while its other handlers still run
    eng::Ref<EasyJoystick> joystick;
    eng::Ref<Weapon> weapon_;
    eng::Ref<SkinObj> skinObj_;
    int ammoCount_ = 0;
    bool _headshotRoutineRunning = false;
    int _bulletTimeCount = 0;
    bool isGameStarted = false;
    eng::Quat currRot{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Vec3 repulseEulerDelta{0.0f};
    eng::Vec3 playerRot{0.0f};
    eng::Vec3 cachedEuler{0.0f};
    eng::Vec3 liveEuler{0.0f};
    eng::Vec3 cachedMousePos{0.0f};
    bool isPointerDown = false;
    bool machineGunAttacking = false;
    bool isRepulsing = false;
    float repulseDelta_X = 0;
    float repulseDelta_Y = 0;
    bool readyToFire = true;
    bool isAiming = false;
    float aimTime = 0;
    bool isTargetActive = false;
    bool levelCompleted = false;
    std::vector<eng::Ref<eng::Component>> hiddenParts_;  // the model hidden while aiming
};

}  // namespace vorn
