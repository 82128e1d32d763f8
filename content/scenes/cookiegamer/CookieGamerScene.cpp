#include "content/scenes/cookiegamer/CookieGamerScene.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/CarvingCookiePrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/NeedleHandPrefab.h"
#include "content/prefabs/PlayerGamerSugarPrefab.h"
#include "content/prefabs/ScopePrefabs.h"
#include "content/scenes/cookiegamer/CookieGamerLayout.h"
#include "content/scenes/kit/Spawn.h"
#include "content/scenes/shell/LevelShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/levels/cookiegamer/Cookie.h"
#include "game/levels/cookiegamer/CookieGameHand.h"
#include "game/levels/cookiegamer/GameManager_Sugar_AsGamer.h"
#include "game/levels/cookiegamer/Player_Gamer_Sugar.h"

namespace vorn {
namespace {

using L = CookieGamerLayout;

eng::Quat Looking(const eng::Vec3& from, const eng::Vec3& at) { return eng::Rotation::LookRotation(at - from); }

// The rig's pivot is the camera itself here: the close-up moves the pivot onto its pose.
void BuildCamera(eng::Scene& scene, GameManager_Sugar_AsGamer& controller) {
    eng::GameObject* rig = Spawn::Prefab(CameraRigPrefab::kName, L::kOverview, Looking(L::kOverview, L::kOverviewLook));
    if (rig != nullptr) {
        if (eng::Transform* camera = rig->transform().Find(CameraRigPrefab::kCameraName)) {
            camera->SetLocalPosition(eng::Vec3(0.0f));
            camera->SetLocalRotation(eng::Rotation::Identity);
        }
    }
    const eng::Vec3 at = L::kCookie + L::kCloseUpFromCookie;
    eng::GameObject* closeUp = scene.CreateGameObject(CookieGamerScene::kCloseUpName, &controller.transform());
    closeUp->transform().SetPositionAndRotation(at, Looking(at, L::kCookie + L::kCloseUpLookFromCookie));
    controller.camAimPosition = &closeUp->transform();
}

// The joystick first: the player finds it when it wakes. The hand's working area is centred on the cookie's near
// side, at the height of its top, in the room's axes.
Player_Gamer_Sugar* BuildPlayer(eng::Scene& scene) {
    if (eng::GameObject* stick = Spawn::Prefab(ScopePrefabs::kJoystickName)) {
        stick->GetComponent<EasyJoystick>()->deadZone = CookieGamerScene::kJoystickDeadZone;
    }
    const eng::Vec3 start = L::kCookie + eng::Vec3(0, CarvingCookiePrefab::kThickness, -L::kHandStartBack);
    eng::GameObject* reference = scene.CreateGameObject(CookieGamerScene::kHandReferenceName);
    reference->transform().SetPosition(start);
    eng::GameObject* hand = Spawn::Prefab(NeedleHandPrefab::kName, start, eng::Rotation::Identity);
    eng::GameObject* go = Spawn::Prefab(PlayerGamerSugarPrefab::kName, L::kSeat, eng::Rotation::Identity);
    auto* player = go != nullptr ? go->GetComponent<Player_Gamer_Sugar>() : nullptr;
    if (player == nullptr) return nullptr;
    player->hand = hand != nullptr ? hand->GetComponent<CookieGameHand>() : nullptr;
    player->handReferencePosition = &reference->transform();
    player->handBounds = L::kHandBounds;
    player->handSpeed = L::kHandSpeed;
    return player;
}

}  // namespace

void CookieGamerScene::Build(eng::Scene& scene) { BuildWith(scene, CookieGamerRoomOptions{}); }

void CookieGamerScene::BuildWith(eng::Scene& scene, const CookieGamerRoomOptions& room) {
    // The shell first: it makes the scene's bus, which everything below registers on when it wakes. No start
    // controls, and no menu: the level starts itself (and the menu would turn the camera round to show a soldier).
    LevelShellOptions shellOptions;
    shellOptions.touchToStart = false;
    shellOptions.playButton = false;
    shellOptions.hud = false;
    const LevelShellParts shell = LevelShell::Build(scene, shellOptions);
    if (eng::GameObject* menu = shell.menuCanvas.get()) menu->SetActive(false);

    eng::GameObject* controllerObject = scene.CreateGameObject(kControllerName);
    auto* controller = controllerObject->AddComponent<GameManager_Sugar_AsGamer>();
    const CookieGamerRoomParts parts = CookieGamerRoom::Build(scene, room);
    if (!parts.cookies.empty()) controller->cookie = parts.cookies.front();
    Spawn::Prefab(EffectPrefabs::kFXManagerName);  // blood where the guards' shots land
    controller->player = BuildPlayer(scene);
    BuildCamera(scene, *controller);
}

}  // namespace vorn
