/*
 * Turns pointer drags and aim events into a smoothed view and into shots, one per release for the
 * sniper and a stream while held for the machine gun. Drags write liveEuler; Update eases currRot
 * toward it and hands it to CamStickControl with the kick as a separate offset. Aim changes travel
 * through EventManager::onAim, which OnAim receives, so methods here fire the event instead of
 * calling the handler. The firing routines share readyToFire, ammoCount_, isPointerDown and the
 * repulse fields across frames. Skin, weapon and animator may be missing, so they are checked
 * before use.
 */
#include "game/characters/Player_Soldier.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/scopes/Aim.h"
#include "game/combat/weapons/Bullet.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/combat/weapons/SkinObj.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/AnimParameters.h"
#include "game/core/CanvasRatio.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/economy/SkinData.h"
#include "game/economy/Upgrade.h"
#include "game/economy/WeaponData.h"

#include <string>

namespace vorn {
namespace {

constexpr float kTurnRate = 10;  // slerp factor per second, and degrees per second on top
constexpr float kMinSniperPitch = 0.6f, kMaxSniperPitch = 1;
constexpr float kMinMachineGunPitch = 0.9f, kMaxMachineGunPitch = 1.1f;
// Sniper kick: negative x tips the view up.
constexpr float kMinKickX = -6, kMaxKickX = -3, kKickY = 4;
constexpr float kKickFollowRate = 20;  // how fast the view reaches the kick
constexpr float kKickDecayRate = 15;   // degrees per second the kick itself fades
// After a sniper shot the scope stays up this long, so a quick second press keeps aiming.
constexpr double kScopeHoldSeconds = 0.5;
constexpr float kMachineGunWarmUp = 0.6f;
constexpr float kMachineGunInterval = 0.1f;
constexpr float kMachineGunKickRate = 10;
constexpr float kMinMachineGunKickX = -0.5f, kMaxMachineGunKickX = 1, kMachineGunKickY = 1;
constexpr double kReloadDelay = 1;
constexpr float kReloadFade = 0.2f;  // of the current state's length
constexpr double kCloseAimDelay = 1;
constexpr double kBulletTimeAfterHit = 1;
constexpr const char* kReloadSpeed = "reloadSpeed";
constexpr const char* kReloadState = "Reload";
constexpr int kSecondaryButton = 1;

// Null when the aim is on nothing that takes damage. It reads the reference afresh on each call,
// so callers test the result each time, even for the same record.
IDamagable* TargetOf(const AttackDef& record) { return record.aimInfo.target.get(); }

}  // namespace

Weapon* Player_Soldier::weapon() const { return weapon_.get(); }

SkinObj* Player_Soldier::skinObj() const { return skinObj_.get(); }

// ---- creation ----

void Player_Soldier::Awake() {
    SpawnSkin();
    Agent::Awake();
}

// Builds the model under this object, then takes the animator and the weapon mount from its
// SkinObj. On failure it returns before assigning anything, so skin and weapon stay null and the
// soldier goes on without them.
void Player_Soldier::SpawnSkin() {
    SkinData* skin = SkinData::GetActiveSkin();
    eng::GameObject* model = skin != nullptr ? eng::Instantiate(skin->SkinPrefab(), &transform()) : nullptr;
    SkinObj* skinObj = model != nullptr ? model->GetComponentInChildren<SkinObj>(true) : nullptr;
    if (skinObj == nullptr) {
        eng::Log::Error("Player_Soldier: the active skin has no model with a SkinObj");
        if (model != nullptr) eng::Destroy(model);
        return;
    }
    model->transform().SetLocalPosition(eng::Vec3(0.0f));
    model->transform().SetLocalRotation(eng::Rotation::Identity);
    model->transform().SetLocalScale(eng::Vec3(1.0f));
    model->SetActive(true);
    skinObj->Prepare();
    skinObj_ = skinObj;

    mAnimator = skinObj->mAnimator();
    // The upgrade is applied here because each new model brings its own animator; after a skin
    // change the speed has to be set again.
    if (eng::Animator* a = animator()) a->SetFloat(kReloadSpeed, Upgrade::Ratio_ReloadSpeed());

    std::string prefab = weaponPrefab;
    // With the override set, the prefab named on this object wins over the weapon chosen by the
    // player. An empty name from either source leaves the soldier unarmed.
    if (!overrideWeaponPrefab) {
        WeaponData* active = WeaponData::GetActiveWeapon();
        prefab = active != nullptr ? active->WeaponPrefab() : std::string();
    }
    weapon_ = prefab.empty() ? nullptr : skinObj->AttachWeapon(prefab);
}

// The shop closed: show the skin and weapon chosen there at once.
void Player_Soldier::OnPanelClose() {
    // Undoes OnPanelOpen, which deactivated the whole object.
    gameObject().SetActive(true);
    if (SkinObj* old = skinObj_.get()) {
        // Detaching takes the old model out of this hierarchy at once, so searches through the
        // children find only the new one.
        old->transform().SetParent(nullptr);
        eng::Destroy(&old->gameObject());
    }
    skinObj_ = nullptr;
    weapon_ = nullptr;
    mAnimator = nullptr;
    Awake();
}

void Player_Soldier::OnPanelOpen(PanelType) { gameObject().SetActive(false); }

// ---- scene begins ----

void Player_Soldier::Start() {
    Instance = eng::Ref<Player_Soldier>(this);
    joystick = gameObject().scene().FindObjectOfType<EasyJoystick>(true);
    // The joystick serves here only for its press and release events; the drag itself is read from
    // the pointer position.
    if (EasyJoystick* j = joystick.get()) j->showJoystick = false;

    aim_ = EventManager::onAim.Subscribe(this, &Player_Soldier::OnAim);
    Keep(EventManager::onLightStateChanged.Subscribe(this, &Player_Soldier::OnLightStateChanged));
    Keep(EventManager::onTargetActive.Subscribe(this, &Player_Soldier::OnTargetActive));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &Player_Soldier::OnLevelCompleted));
    Keep(EventManager::onGameStart.Subscribe(this, &Player_Soldier::OnGameStart));
    Keep(EventManager::onPanelClose.Subscribe(this, &Player_Soldier::OnPanelClose));
    Keep(EventManager::onPanelOpen.Subscribe(this, &Player_Soldier::OnPanelOpen));
    Keep(EventManager::onStartRotChanged.Subscribe(this, &Player_Soldier::OnStartRotChanged));

    currRot = transform().rotation();
    liveEuler = transform().eulerAngles();
    // Replaces the reference SpawnSkin stored with whatever weapon is found among the children, or
    // null when there is none.
    weapon_ = GetComponentInChildren<Weapon>();
}

// The kept subscriptions end by themselves; onAim is held apart because death ends it early.
void Player_Soldier::OnDestroy() { aim_.End(); }

void Player_Soldier::OnGameStart() {
    // The event may come more than once: the pointer callbacks are added only the first time, or
    // one release would be handled twice, while the magazine is refilled every time.
    if (!isGameStarted) {
        if (EasyJoystick* j = joystick.get()) {
            Keep(j->onPointerDown.Subscribe(this, &Player_Soldier::OnPointerDown));
            Keep(j->onPointerUp.Subscribe(this, &Player_Soldier::OnPointerUp));
        }
    }
    isGameStarted = true;
    ammoCount_ = Upgrade::Count_MagazineCapacity();
    EventManager::Fire_onAmmoCountChange(ammoCount_);
}

// ---- aiming ----

void Player_Soldier::OnPointerDown(eng::Vec2) {
    isPointerDown = true;
    const eng::Vec2 pointer = eng::Input::mousePosition();
    cachedMousePos = eng::Vec3(pointer, 0.0f);
    // DragAim measures from these two values for the whole drag instead of adding up frame deltas,
    // so bringing the pointer back to where it was pressed brings back the starting angles.
    cachedEuler = liveEuler;
}

// A drag across the full reference width turns 54 x sensitivity degrees, whatever the screen.
void Player_Soldier::DragAim() {
    const eng::Vec2 pointer = eng::Input::mousePosition();
    const eng::Vec2 delta = pointer - eng::Vec2(cachedMousePos);
    const float sensitivity = static_cast<float>(DVR::AIM_SENSIVITY());
    // Screen y grows upward for the pointer while a negative x angle tips the view up, hence the
    // minus; yaw needs no such flip.
    liveEuler.x = cachedEuler.x - delta.y * CanvasRatio::ratioY * kDragDegreesPerUnit * sensitivity;
    liveEuler.y = cachedEuler.y + delta.x * CanvasRatio::ratioX * kDragDegreesPerUnit * sensitivity;
}

void Player_Soldier::Update() {
    const float dt = eng::Time::deltaTime();
    // The drag is ignored while the sniper kick plays, so liveEuler stays put until the view has
    // settled.
    if (isPointerDown && !isRepulsing && eng::Input::GetMouseButton(0)) DragAim();

    const eng::Quat wanted = eng::Rotation::Euler(liveEuler);
    currRot = eng::Rotation::Slerp(currRot, wanted, dt * kTurnRate);
    // The slerp closes a share of the angle and would only creep toward the end; the fixed step
    // finishes it. With 6 degrees left and dt 0.02, the slerp leaves 4.8 and this step 4.6.
    currRot = eng::Rotation::RotateTowards(currRot, wanted, dt * kTurnRate);
    if (isGameStarted) CamStickControl::AimRot = currRot;
    // The kick is published apart from the rotation, so once it fades the view is back on the
    // angles the player aimed at.
    CamStickControl::RotDiff = repulseEulerDelta;
    // The body follows the yaw at once; the camera follows currRot with its own smoothing.
    playerRot.y = liveEuler.y;
    transform().SetRotation(eng::Rotation::Euler(playerRot));

    if (eng::Input::GetMouseButtonDown(kSecondaryButton)) EventManager::Fire_onAim(false);
}

void Player_Soldier::OnAim(bool state) {
    isAiming = state;
    ShowModel(!state);
    if (eng::Animator* a = animator()) a->SetBool(AnimParameters::isAiming, state);
    if (state) {
        if (Weapon* w = weapon_.get()) {
            w->AimSound();
            // machineGunAttacking stays set from the routine's first step to its last, so raising
            // the aim again while one is waiting or firing does not start a second.
            if (w->Weapon_Type() == WeaponType::MachineGun && !machineGunAttacking &&
                gameObject().activeInHierarchy()) {
                StartRoutine(MachineShootCR());
            }
        }
    }
    // Stamped on lowering as well as raising; canShoot measures its minimum aim time from here,
    // which rejects a release right after the scope comes up.
    aimTime = static_cast<float>(eng::Time::time());
}

// Aiming moves the camera onto the pivot beside the head, where the soldier's own arm and rifle would fill the
// view; the scope or the first-person weapon stands in for them until the aim is lowered. Only what was showing
// is hidden and brought back (the bullet stays hidden between bullet times).
void Player_Soldier::ShowModel(bool show) {
    if (show) {
        for (const eng::Ref<eng::Component>& part : hiddenParts_) {
            if (eng::Component* c = part.get()) c->SetEnabled(true);
        }
        hiddenParts_.clear();
        return;
    }
    SkinObj* skin = skinObj_.get();
    // A non-empty list means the model is already hidden, and it still holds what has to be shown
    // again.
    if (skin == nullptr || !hiddenParts_.empty()) return;
    auto hide = [this](eng::Component* c) {
        // Parts that were already off are left out of the list, so lowering the aim does not
        // switch them on.
        if (!c->enabled()) return;
        c->SetEnabled(false);
        hiddenParts_.emplace_back(c);
    };
    for (eng::CharacterMesh* mesh : skin->gameObject().GetComponentsInChildren<eng::CharacterMesh>(true)) hide(mesh);
    for (eng::MeshRenderer* mesh : skin->gameObject().GetComponentsInChildren<eng::MeshRenderer>(true)) hide(mesh);
}

bool Player_Soldier::canShoot() const {
    return !isDeath() && isAiming && isTargetActive && eng::Time::time() - aimTime > kMinAimSeconds;
}

void Player_Soldier::OnPointerUp(eng::Vec2) {
    isPointerDown = false;
    const Weapon* w = weapon_.get();
    const bool machineGun = w != nullptr && w->Weapon_Type() == WeaponType::MachineGun;
    if (canShoot() && !machineGun && gameObject().activeInHierarchy()) {
        StartRoutine(ShootSniper());
        return;
    }
    // A release too soon after the aim, with no target, or of the machine gun only lowers the weapon.
    EventManager::Fire_onAim(false);
}

// ---- the sniper ----

eng::Routine Player_Soldier::ShootSniper() {
    // A release during the previous kick or bullet flight ends here, as does one with an empty
    // magazine, and neither lowers the aim.
    if (ammoCount_ < 1 || !readyToFire) co_return;
    readyToFire = false;
    AttackDef record;
    // The aim is taken once, at release; the flight, the damage and the attack event all use this
    // record even if the view moves meanwhile.
    record.aimInfo = Aim::aimInfo.get();
    if (Weapon* w = weapon_.get()) w->FireSound(eng::Random::Float(kMinSniperPitch, kMaxSniperPitch));

    const eng::Collider* collider = record.aimInfo.collider.get();
    // Bullet time needs a level kind other than Hardcore, some of the allowance left, and a
    // damageable target hit on a collider tagged as head. Any other shot takes the plain branch.
    const bool headshot = GameManager::CurrentLevelKind.get() != LevelKind::Hardcore &&
                          _bulletTimeCount < bulletTimeMaxCount && collider != nullptr && TargetOf(record) != nullptr &&
                          collider->CompareTag(Tags::Head);
    if (headshot) {
        ++_bulletTimeCount;
        record.isBulletTime = true;
        // The target holds still while the bullet flies to it.
        if (auto* agent = dynamic_cast<Agent*>(TargetOf(record))) agent->Stop();
        co_await HeadshotBulletTimeCR(record.aimInfo);
        // The target is looked up again after the flight, since the routine was suspended for many
        // frames and it may be gone. Damage waits for the bullet to arrive.
        if (IDamagable* target = TargetOf(record)) target->GetDamage(record);
        EventManager::Fire_onAttack(record);
        co_await eng::Seconds(kBulletTimeAfterHit);
        EventManager::Fire_onHeadshotBulletTimeEnd();
        EventManager::Fire_onAim(false);
        readyToFire = true;
    } else {
        record.isBulletTime = false;
        if (IDamagable* target = TargetOf(record)) target->GetDamage(record);
        EventManager::Fire_onAttack(record);
        // This routine, not the present one, sets readyToFire again, once the kick has died away.
        StartRoutine(RepulseSniperCR());
        EventManager::Fire_onCameraShake(1);
    }

    EventManager::Fire_onPlayerShoot(TargetOf(record) != nullptr);
    --ammoCount_;
    EventManager::Fire_onAmmoCountChange(ammoCount_);
    // From here the count stays below one until ReloadDone, which is what blocks further sniper
    // shots even after readyToFire returns.
    if (ammoCount_ < 1) StartRoutine(Reload());
}

// Runs the weapon's flight routine and waits for its callback to clear the flag. The flag is
// raised before that routine starts, because starting it already executes its first step.
eng::Routine Player_Soldier::HeadshotBulletTimeCR(AimInfo aimInfo) {
    _headshotRoutineRunning = true;
    Weapon* w = weapon_.get();
    if (w == nullptr) {
        // Without a weapon there is no flight to wait for, so ShootSniper goes straight on to the
        // damage.
        _headshotRoutineRunning = false;
        co_return;
    }
    // Both lambdas can run after this soldier is destroyed, so they hold a checked reference
    // instead of a bare this.
    const eng::Ref<Player_Soldier> self(this);
    StartRoutine(w->HeadshotBulletTime(aimInfo, bulletTimeSlowMotion, bulletTimeDuration, [self] {
        if (Player_Soldier* s = self.get()) s->_headshotRoutineRunning = false;
    }));
    // The weapon's routine has taken its first step: the bullet is already in flight.
    EventManager::Fire_onHeadshotBulletTimeBegin(w->Bullet(), aimInfo);
    co_await eng::Until([self] { return self.get() == nullptr || !self->_headshotRoutineRunning; });
}

void Player_Soldier::SetRepulseDelta() {
    repulseDelta_X = eng::Random::Float(kMinKickX, kMaxKickX);
    repulseDelta_Y = eng::Random::Float(-kKickY, kKickY);
}

// One step of the view toward the kick: eased, then at least a little so it always arrives.
void Player_Soldier::FollowKick(float dt) {
    const float f = eng::Mathf::Clamp01(dt * kKickFollowRate);
    repulseEulerDelta.x =
        eng::Mathf::MoveTowards(eng::Mathf::Lerp(repulseEulerDelta.x, repulseDelta_X, f), repulseDelta_X, dt);
    repulseEulerDelta.y =
        eng::Mathf::MoveTowards(eng::Mathf::Lerp(repulseEulerDelta.y, repulseDelta_Y, f), repulseDelta_Y, dt);
}

// Plays the kick in two stages: the view chases a goal that itself shrinks to zero, then closes
// the rest of the way. A goal of -6 fades in 0.4 seconds at 15 degrees per second. Afterwards it
// frees the next shot and decides whether the scope stays up.
eng::Routine Player_Soldier::RepulseSniperCR() {
    isRepulsing = true;
    SetRepulseDelta();
    while (repulseDelta_X != 0 || repulseDelta_Y != 0) {
        const float dt = eng::Time::deltaTime();
        FollowKick(dt);
        repulseDelta_X = eng::Mathf::MoveTowards(repulseDelta_X, 0, dt * kKickDecayRate);
        repulseDelta_Y = eng::Mathf::MoveTowards(repulseDelta_Y, 0, dt * kKickDecayRate);
        co_await eng::NextFrame();
    }
    // Comparing with exactly zero works because MoveTowards lands on its goal; a lerp alone might
    // never get there.
    while (repulseEulerDelta.x != 0 || repulseEulerDelta.y != 0) {
        FollowKick(eng::Time::deltaTime());
        co_await eng::NextFrame();
    }
    isRepulsing = false;
    readyToFire = true;
    if (isPointerDown) {
        // Pressed again during the kick: the drag goes on from where the view is now.
        const eng::Vec3 body = transform().eulerAngles();
        cachedEuler = eng::Vec3(liveEuler.x, body.y, body.z);
        co_return;
    }
    const double until = eng::Time::time() + kScopeHoldSeconds;
    while (eng::Time::time() < until) {
        // A press within the hold keeps the scope up and leaves the aim to the next release.
        if (isPointerDown) co_return;
        co_await eng::NextFrame();
    }
    if (!isPointerDown) EventManager::Fire_onAim(false);
}

// ---- the machine gun ----

void Player_Soldier::ShootMachineGun(eng::Vec3& kick) {
    AttackDef record;
    record.aimInfo = Aim::aimInfo.get();
    if (IDamagable* target = TargetOf(record)) target->GetDamage(record);
    EventManager::Fire_onAttack(record);
    if (Weapon* w = weapon_.get()) w->FireSound(eng::Random::Float(kMinMachineGunPitch, kMaxMachineGunPitch));
    EventManager::Fire_onCameraShake(1);
    kick = eng::Vec3(eng::Random::Float(kMinMachineGunKickX, kMaxMachineGunKickX),
                     eng::Random::Float(-kMachineGunKickY, kMachineGunKickY), 0.0f);
}

eng::Routine Player_Soldier::MachineShootCR() {
    machineGunAttacking = true;
    float warmUp = kMachineGunWarmUp;
    // Both conditions must hold: the warm-up has run out and canShoot agrees, so a target that
    // appears late delays the first round beyond 0.6 seconds.
    while (!canShoot() || warmUp > 0) {
        warmUp -= eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    float shotTimer = 0;
    eng::Vec3 kick(0.0f);
    while (isPointerDown && !isDeath() && !levelCompleted) {
        const float dt = eng::Time::deltaTime();
        shotTimer += dt;
        // With frames of 0.03 the timer reads 0.09 after three and 0.12 after four, so a round
        // leaves every fourth frame.
        if (shotTimer > kMachineGunInterval) {
            // The excess is dropped: the real interval is a frame's worth longer.
            shotTimer = 0;
            ShootMachineGun(kick);
        }
        const float f = eng::Mathf::Clamp01(dt * kMachineGunKickRate);
        // Each pass moves the view toward the kick and shrinks the kick by the same share. With a
        // kick of 1 and dt 0.02 the share is 0.2: the view goes to 0.2, then 0.32, while the kick
        // drops to 0.8, then 0.64.
        for (int pass = 0; pass < 2; ++pass) {
            repulseEulerDelta = eng::Vec3(eng::Mathf::Lerp(repulseEulerDelta.x, kick.x, f),
                                          eng::Mathf::Lerp(repulseEulerDelta.y, kick.y, f), 0.0f);
            kick = eng::Vector::Lerp(kick, eng::Vec3(0.0f), f);
        }
        co_await eng::NextFrame();
    }
    if (Weapon* w = weapon_.get()) w->AimSound();
    machineGunAttacking = false;
}

// ---- reload and the end of aiming ----

eng::Routine Player_Soldier::Reload() {
    co_await aimClose(false);
    EventManager::Fire_onReloadStatus(true);
    co_await eng::Seconds(kReloadDelay);
    if (eng::Animator* a = animator()) a->CrossFadeNormalized(kReloadState, kReloadFade);
    if (Weapon* w = weapon_.get()) w->ReloadSound();
}

void Player_Soldier::ReloadDone() {
    ammoCount_ = Upgrade::Count_MagazineCapacity();
    EventManager::Fire_onAmmoCountChange(ammoCount_);
    EventManager::Fire_onReloadStatus(false);
}

eng::Routine Player_Soldier::aimClose(bool wait) {
    if (wait) co_await eng::Seconds(kCloseAimDelay);
    EventManager::Fire_onAim(false);
}

// ---- other handlers ----

void Player_Soldier::OnTargetActive(bool state) { isTargetActive = state; }

void Player_Soldier::OnLightStateChanged(LightState lightState) {
    // Green ends the aiming, so the player has to raise the weapon again in the next phase.
    if (lightState == LightState::Green) EventManager::Fire_onAim(false);
}

void Player_Soldier::OnLevelCompleted(LevelCompleteInfo) {
    // Set at once so that the machine gun loop stops on its next check, while the aim itself is
    // lowered a second later.
    levelCompleted = true;
    if (gameObject().activeInHierarchy()) StartRoutine(aimClose(true));
}

void Player_Soldier::OnDeath() {
    EventManager::Fire_onPlayerDeath();
    // Ended after the death event, so handlers of that event can still lower the aim through
    // OnAim; later aim events no longer reach the soldier.
    aim_.End();
}

void Player_Soldier::OnStartRotChanged(float newRot) {
    const eng::Vec3 euler = transform().eulerAngles();
    // Takes the new yaw and keeps pitch and roll. All three copies are set together: were currRot
    // left behind, Update would swing the view slowly to the new heading instead of starting
    // there.
    liveEuler = eng::Vec3(euler.x, newRot, euler.z);
    transform().SetEulerAngles(liveEuler);
    currRot = transform().rotation();
}

}  // namespace vorn
