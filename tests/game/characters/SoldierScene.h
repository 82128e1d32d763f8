#pragma once
// The player soldier's test scene, built from the real prefabs: a 80 x 80 m ground (top at y = 0), the soldier on
// a 2 m post facing +z with the camera rig at its eye, the sniper overlay, the aim area and the joystick on a
// 1080 x 1920 screen, the effects manager, and contestants and guards spawned in front. Shots go through the real
// crosshair ray into real ragdolls; the pointer is driven through the engine's input. Every bus event the
// soldier's play touches is recorded in order.
#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/ContestantPrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/GuardPrefab.h"
#include "content/prefabs/ScopePrefabs.h"
#include "content/prefabs/SoldierPrefab.h"
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/characters/Gamer.h"
#include "game/characters/Player_Soldier.h"
#include "game/characters/VornSoldier.h"
#include "game/combat/scopes/Aim.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/core/CanvasRatio.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace vorn::test {

struct SoldierRecords {
    std::vector<bool> aims;
    std::vector<AttackDef> attacks;
    std::vector<double> attackTimes;  // scaled seconds
    std::vector<int> ammo;
    std::vector<bool> reloads;
    std::vector<bool> shots;  // onPlayerShoot: on a target
    int bulletTimeBegins = 0;
    int bulletTimeEnds = 0;
    int playerDeaths = 0;

    int ShotsAtPlayer() const {
        int n = 0;
        for (const AttackDef& a : attacks) n += a.aimInfo.isPlayer;
        return n;
    }
};

class SoldierScene {
public:
    static constexpr float kPostHeight = 2;
    static constexpr float kSide = 80;
    static constexpr int kWidth = 1080, kHeight = 1920;

    struct Options {
        uint32_t seed = 1;
        LevelKind levelKind = LevelKind::Regular;
        int screenWidth = kWidth;
        int screenHeight = kHeight;
        std::vector<sdk::RemoteConfigService::Override> remote;  // remote variables as the command line sets them
        bool effects = true;  // the effects manager that leaves an impact where every attack lands
    };

    SoldierScene() : SoldierScene(Options{}) {}
    explicit SoldierScene(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Screen::SetSize(options.screenWidth, options.screenHeight);
        sdk::RemoteConfigService::SetOverrides(options.remote);
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        GameManager::CurrentLevelKind = options.levelKind;
        RegisterPrefabs();
        BuildGround();
        if (options.effects) eng::Instantiate(EffectPrefabs::kFXManagerName);
        BuildPlayer();
        Listen();
        world.Step();  // the scene begins: Start everywhere, the canvas ratio measured at the frame's end
    }

    ~SoldierScene() {
        bulletTimeEvents_.Clear();
        eng::Resources::SetRoot(previousRoot_);
    }

    SoldierScene(const SoldierScene&) = delete;
    SoldierScene& operator=(const SoldierScene&) = delete;

    // ---- people ----

    // A contestant facing the soldier; a target unless `innocent`.
    Gamer& SpawnContestant(const eng::Vec3& at, bool innocent = false) {
        eng::GameObject* go = eng::Instantiate(ContestantPrefab::kName, at, eng::Rotation::Euler(0, 180, 0));
        Gamer& gamer = *go->GetComponent<Gamer>();
        world.Step();
        if (!innocent) gamer.BecomeTarget();
        return gamer;
    }

    VornSoldier& SpawnGuard(const eng::Vec3& at) {
        eng::GameObject* go = eng::Instantiate(GuardPrefab::kName, at, eng::Rotation::Euler(0, 180, 0));
        world.Step();  // the guard's rifle goes into its hand when it begins
        return *go->GetComponent<VornSoldier>();
    }

    // A box that blocks rays (not a body part).
    eng::GameObject& SpawnWall(const eng::Vec3& centre, const eng::Vec3& size) {
        eng::GameObject* go = eng::GameObject::Create("Wall");
        go->transform().SetPosition(centre);
        go->SetLayer(eng::LayerMask::NameToLayer("Obstacle"));
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
        return *go;
    }

    static eng::Vec3 HeadOf(const Agent& agent) {
        return agent.GetComponentInChildren<eng::Ragdoll>(true)->headCollider()->bounds().center;
    }
    static eng::Vec3 ChestOf(const Agent& agent) {
        return agent.GetComponentInChildren<eng::Ragdoll>(true)->collider(eng::Bone::Chest)->bounds().center;
    }

    // ---- play ----

    // The level starts and says a rule-breaker may be shot: the magazine loads and the aim area shows.
    void StartPlay() {
        EventManager::Fire_onGameStart();
        EventManager::Fire_onTargetActive(true);
        world.Step();
    }

    static eng::Vec2 Centre() { return {eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f}; }

    void Push(eng::PointerEvent::Type type, eng::Vec2 at, int button = 0) {
        eng::PointerEvent e;
        e.type = type;
        e.position = at;
        e.button = button;
        eng::Input::PushPointer(e);
        pointer_ = at;
    }
    void Press(eng::Vec2 at = Centre()) {
        Push(eng::PointerEvent::Type::Down, at);
        world.Step();
    }
    void MoveTo(eng::Vec2 at) {
        Push(eng::PointerEvent::Type::Move, at);
        world.Step();
    }
    void Release() {
        Push(eng::PointerEvent::Type::Up, pointer_);
        world.Step();
    }

    // Drags the held pointer so that the soldier asks for the view from the camera's eye onto `point`, then
    // lets the body, the camera and the crosshair settle on it.
    void DragAimAt(const eng::Vec3& point) {
        const eng::Vec3 d = point - eye;
        const float yaw = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg;
        const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * eng::Mathf::Rad2Deg;
        const eng::Vec3 from = soldier->aimEuler();
        const float perPixel = Player_Soldier::kDragDegreesPerUnit * static_cast<float>(DVR::AIM_SENSIVITY());
        const eng::Vec2 drag(eng::Mathf::DeltaAngle(from.y, yaw) / (CanvasRatio::ratioX * perPixel),
                             -eng::Mathf::DeltaAngle(from.x, pitch) / (CanvasRatio::ratioY * perPixel));
        MoveTo(pointer_ + drag);
        world.RunFor(kSettleSeconds);
    }

    // Press, aim at `point`, release: one sniper shot if the soldier can shoot.
    void ShootAt(const eng::Vec3& point) {
        Press();
        DragAimAt(point);
        Release();
    }

    // What the crosshair's ray has under it right now.
    static const AimInfo& UnderCrosshair() { return Aim::aimInfo.get(); }

    EasyJoystick& joystick() const { return *joystick_; }

    SoldierRecords records;
    TestWorld world;
    Player_Soldier* soldier = nullptr;
    eng::Vec3 eye{0.0f};  // the camera pivot: where the scope view looks from

private:
    static constexpr double kSettleSeconds = 1.0;

    static void RegisterPrefabs() {
        ContestantPrefab::Register();
        GuardPrefab::Register();
        EffectPrefabs::Register();
        WeaponPrefabs::Register();
        CameraRigPrefab::Register();
        ScopePrefabs::Register();
        SoldierPrefab::Register();
    }

    static void BuildGround() {
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, kSide / 2 - 10});
        ground->SetLayer(eng::LayerMask::NameToLayer("Ground"));
        ground->AddComponent<eng::BoxCollider>()->SetSize({kSide, 1, kSide});
        ground->AddComponent<eng::NavMeshSource>()->Set(eng::Vec3(0), {kSide, 1, kSide}, true);
        eng::GameObject* post = eng::GameObject::Create("Post");
        post->transform().SetPosition({0, kPostHeight / 2, 0});
        post->SetLayer(eng::LayerMask::NameToLayer("Obstacle"));
        post->AddComponent<eng::BoxCollider>()->SetSize({1.5f, kPostHeight, 1.5f});
    }

    void BuildPlayer() {
        eng::GameObject* go = eng::Instantiate(SoldierPrefab::kName, {0, kPostHeight, 0}, eng::Rotation::Identity);
        soldier = go->GetComponent<Player_Soldier>();
        eng::GameObject* rig = CameraRigPrefab::SpawnBeside(go->transform());
        eye = rig->transform().position();
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::CanvasScaler>();
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<CanvasRatio>();
        eng::Instantiate(ScopePrefabs::kSniperOverlayName);
        eng::Instantiate(ScopePrefabs::kTouchToAimAreaName);
        joystick_ = eng::Instantiate(ScopePrefabs::kJoystickName)->GetComponent<EasyJoystick>();
    }

    void Listen() {
        SoldierRecords* r = &records;
        EventManager::onAim.Add([r](bool state) { r->aims.push_back(state); });
        EventManager::onAttack.Add([r](const AttackDef& a) {
            r->attacks.push_back(a);
            r->attackTimes.push_back(eng::Time::time());
        });
        EventManager::onAmmoCountChange.Add([r](int count) { r->ammo.push_back(count); });
        EventManager::onReloadStatus.Add([r](bool status) { r->reloads.push_back(status); });
        EventManager::onPlayerShoot.Add([r](bool onTarget) { r->shots.push_back(onTarget); });
        EventManager::onPlayerDeath.Add([r] { ++r->playerDeaths; });
        bulletTimeEvents_.Add(
            EventManager::Register_onHeadshotBulletTimeBegin([r](Bullet*, AimInfo) { ++r->bulletTimeBegins; }));
        bulletTimeEvents_.Add(EventManager::Register_onHeadshotBulletTimeEnd([r] { ++r->bulletTimeEnds; }));
    }

    std::filesystem::path previousRoot_;
    EasyJoystick* joystick_ = nullptr;
    eng::Vec2 pointer_{0.0f};
    eng::Subscriptions bulletTimeEvents_;
};

}  // namespace vorn::test
