#include "content/scenes/masskill/MassKillScene.h"

#include "content/prefabs/ScopePrefabs.h"
#include "content/scenes/shell/LevelShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/levels/masskill/GameManager_MassKill.h"

namespace vorn {
namespace {

constexpr const char* kAmmoCounterName = "AmmoCounter";
constexpr const char* kFireHintName = "ReleaseHintText";

// The HUD's magazine count has nothing to count here, and the aim area's hint says how this gun fires.
void FitHudToTheMachineGun(eng::Scene& scene, const LevelShellParts& shell) {
    if (eng::GameObject* hud = shell.hud.get()) {
        if (eng::Transform* ammo = hud->transform().Find(kAmmoCounterName)) ammo->gameObject().SetActive(false);
    }
    eng::GameObject* area = scene.Find(ScopePrefabs::kTouchToAimAreaName);
    eng::Transform* hint = area != nullptr ? area->transform().Find(kFireHintName) : nullptr;
    if (auto* text = hint != nullptr ? hint->GetComponent<eng::Text>() : nullptr) text->text = MassKillScene::kFireHint;
}

}  // namespace

MassKillFieldOptions MassKillScene::Field() {
    MassKillFieldOptions field;
    field.rows = kRows;
    field.perRow = kPerRow;
    return field;
}

void MassKillScene::Build(eng::Scene& scene) { BuildWith(scene, Field()); }

void MassKillScene::BuildWith(eng::Scene& scene, MassKillFieldOptions field) {
    // The shell first: it makes the scene's bus, which everything below registers on when it wakes. No start
    // menu at all: the controller starts play itself, so the menu (its title, its buttons, the slow turn round the
    // soldier it asks the camera for) never wakes, and the level opens on the field.
    LevelShellOptions shellOptions;
    shellOptions.touchToStart = false;
    shellOptions.playButton = false;
    const LevelShellParts shell = LevelShell::Build(scene, shellOptions);
    if (eng::GameObject* menu = shell.menuCanvas.get()) menu->SetActive(false);

    eng::GameObject* controller = scene.CreateGameObject(kControllerName);
    controller->AddComponent<GameManager_MassKill>();
    field.crowdParent = &scene.CreateGameObject(kCrowdName, &controller->transform())->transform();
    MassKillField::Build(scene, field);
    FitHudToTheMachineGun(scene, shell);
}

}  // namespace vorn
