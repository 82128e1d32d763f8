#include "content/scenes/redlight/RedLightGamerScene.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/PlayerGamerPrefab.h"
#include "content/prefabs/ScopePrefabs.h"
#include "content/scenes/kit/Spawn.h"
#include "content/scenes/redlight/RedLightField.h"
#include "content/scenes/redlight/RedLightGamerHud.h"
#include "content/scenes/shell/LevelShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/characters/Player_Gamer.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/levels/redlight/CatchShots.h"
#include "game/levels/redlight/GameManager_RedGreenLight_AsGamer.h"

namespace vorn {
namespace {

constexpr const char* kAmmoCounterName = "AmmoCounter";

// The HUD's magazine count has nothing to count for a contestant.
void FitHudToTheContestant(const LevelShellParts& shell) {
    if (eng::GameObject* hud = shell.hud.get()) {
        if (eng::Transform* ammo = hud->transform().Find(kAmmoCounterName)) ammo->gameObject().SetActive(false);
    }
}

// The player runs the whole field between the walls, from behind the start to the doll's feet.
void FencePlayer(Player_Gamer& player, float fieldLength) {
    const float x = RedLightField::kHalfWidth - RedLightGamerScene::kWallMargin;
    const float back = RedLightField::PostBase(fieldLength).z;
    const float front = RedLightField::DollPosition().z - RedLightGamerScene::kWallMargin;
    player.fieldMin = {-x, back};
    player.fieldMax = {x, front};
}

// The rig's pivot follows the player's feet; the camera under it looks down the field over the player.
void BuildCamera(const eng::Vec3& at) {
    eng::GameObject* rig = Spawn::Prefab(CameraRigPrefab::kName, at, eng::Rotation::Identity);
    if (rig == nullptr) return;
    if (eng::Transform* camera = rig->transform().Find(CameraRigPrefab::kCameraName)) {
        camera->SetLocalPosition(RedLightGamerScene::kCameraGap);
        camera->SetLocalRotation(eng::Rotation::Euler(RedLightGamerScene::kCameraPitch, 0, 0));
    }
}

void BuildPlayer(const eng::Vec3& at) {
    // The joystick first: the player finds it when it wakes.
    if (eng::GameObject* stick = Spawn::Prefab(ScopePrefabs::kJoystickName)) {
        stick->GetComponent<EasyJoystick>()->deadZone = RedLightGamerScene::kJoystickDeadZone;
    }
    eng::GameObject* go = Spawn::Prefab(PlayerGamerPrefab::kName, at, eng::Rotation::Identity);
    if (auto* player = go != nullptr ? go->GetComponent<Player_Gamer>() : nullptr) {
        FencePlayer(*player, RedLightGamerScene::kFieldLength);
    }
    BuildCamera(at);
}

}  // namespace

void RedLightGamerScene::Build(eng::Scene& scene) {
    // The shell first: it makes the scene's bus, which everything below registers on when it wakes. No start
    // controls: the controller starts play itself.
    LevelShellOptions shellOptions;
    shellOptions.touchToStart = false;
    shellOptions.playButton = false;
    const LevelShellParts shell = LevelShell::Build(scene, shellOptions);

    eng::GameObject* controller = scene.CreateGameObject(kControllerName);
    controller->AddComponent<CatchShots>();
    controller->AddComponent<GameManager_RedGreenLight_AsGamer>();
    eng::GameObject* crowd = scene.CreateGameObject(kCrowdName, &controller->transform());

    RedLightFieldOptions field;
    field.contestantCount = kContestants;
    field.guardCount = kGuards;
    field.guardX = kGuardX;
    field.fieldLength = kFieldLength;
    field.contestantParent = &crowd->transform();
    field.soldierPost = false;
    field.playerSlot = kPlayerSlot;
    const RedLightFieldParts parts = RedLightField::Build(scene, field);

    Spawn::Prefab(EffectPrefabs::kFXManagerName);  // blood where the guards' shots land
    BuildPlayer(parts.playerSpot);
    eng::GameObject* inGame = shell.inGame.get();
    RedLightGamerHud::Build(inGame != nullptr ? &inGame->transform() : nullptr);
    FitHudToTheContestant(shell);
}

}  // namespace vorn
