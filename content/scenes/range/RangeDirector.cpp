#include "content/scenes/range/RangeDirector.h"

#include "content/scenes/kit/Spawn.h"
#include "content/scenes/range/RangeLayout.h"
#include "content/scenes/range/RangeWalker.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "game/characters/Gamer.h"
#include "game/characters/Player_Soldier.h"
#include "game/characters/VornSoldier.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/core/EventManager.h"

namespace vorn {

void RangeDirector::AddSlot(const eng::Vec3& position, bool walks, const eng::Vec3& walkTo) {
    Slot slot;
    slot.position = position;
    slot.walks = walks;
    slot.walkTo = walkTo;
    slots_.push_back(slot);
}

void RangeDirector::Start() {
    for (Slot& slot : slots_) Spawn(slot);
    StartRoutine(BeginPlay());
}

// A frame after the scene begins, once everyone has registered on the bus, as a tap on a level's menu would.
eng::Routine RangeDirector::BeginPlay() {
    co_await eng::NextFrame();
    ApplyCamera();
    EventManager::Fire_onGameStart();
    EventManager::Fire_onTargetActive(true);
}

void RangeDirector::Update() {
    if (eng::Input::GetKeyDown(eng::Key::M)) SwitchWeapon();
    for (Slot& slot : slots_) {
        Gamer* gamer = slot.gamer.get();
        if (gamer != nullptr && !gamer->isDeath()) continue;
        slot.deadFor += eng::Time::deltaTime();
        if (slot.deadFor < RangeLayout::kRespawnSeconds) continue;
        if (gamer != nullptr) eng::World::Current().Destroy(gamer->gameObject());
        Spawn(slot);
    }
    KeepGuardAiming();
}

void RangeDirector::Spawn(Slot& slot) {
    // Facing the tower, so a standing contestant shows the sniper its face and number.
    const eng::Quat facing = eng::Rotation::LookRotation(RangeLayout::kTowerBase - slot.position);
    Gamer* gamer = vorn::Spawn::Contestant(slot.position, facing);
    slot.deadFor = 0;
    slot.gamer = gamer;
    if (gamer == nullptr) return;
    if (slot.walks) {
        auto* walker = gamer->gameObject().AddComponent<RangeWalker>();
        walker->from = slot.position;
        walker->to = slot.walkTo;
    } else if (eng::Animator* a = slot.gamer->animator()) {
        a->Play("Idle");
    }
    slot.gamer->BecomeTarget();
}

// The laser rests on the nearest living contestant, so a person sees what a guard's aim looks like.
void RangeDirector::KeepGuardAiming() {
    VornSoldier* g = guard.get();
    if (g == nullptr || g->isDeath() || (g->aimTarget() != nullptr && !g->aimTarget()->isDeath())) return;
    Agent* best = nullptr;
    float bestDistance = 0;
    for (const Slot& slot : slots_) {
        Gamer* gamer = slot.gamer.get();
        if (gamer == nullptr || gamer->isDeath()) continue;
        const eng::Vec3 d = gamer->transform().position() - g->transform().position();
        const float distance = d.x * d.x + d.z * d.z;
        if (best == nullptr || distance < bestDistance) best = gamer, bestDistance = distance;
    }
    if (best != nullptr) g->Aim(best);
}

void RangeDirector::SwitchWeapon() {
    Player_Soldier* soldier = Player_Soldier::Instance.get().get();
    if (soldier == nullptr) return;
    machineGun_ = !machineGun_;
    EventManager::Fire_onAim(false);
    soldier->overrideWeaponPrefab = machineGun_;
    soldier->weaponPrefab = machineGun_ ? kMachineGun : "";
    // The soldier re-creates its model and weapon when a menu panel closes; the range uses the same path.
    EventManager::Fire_onPanelClose();
    ApplyCamera();
    HoldFirstPersonGun();
}

// The machine gun is held in view under the camera while aiming, raised and lowered with the aim.
void RangeDirector::HoldFirstPersonGun() {
    if (eng::GameObject* gun = firstPersonGun_.get()) eng::World::Current().Destroy(*gun);
    firstPersonGun_ = nullptr;
    eng::Camera* camera = CamStickControl::cam.get().get();
    if (!machineGun_ || camera == nullptr) return;
    firstPersonGun_ = eng::Instantiate(kFirstPersonGun, &camera->transform());
}

void RangeDirector::ApplyCamera() const {
    if (eng::GameObject* o = sniperOverlay.get()) o->SetActive(!machineGun_);
    if (eng::GameObject* o = fpsCrosshair.get()) o->SetActive(machineGun_);
    if (machineGun_) {
        EventManager::Fire_onFPSCamera();
    } else {
        EventManager::Fire_onSniperCamera(kSniperFovRatio);
    }
}

}  // namespace vorn
