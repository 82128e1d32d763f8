/*
 * Builds the soldier's level in three steps: the shell, the controller with an empty crowd object
 * under it, and the field, which puts its contestants under that object.
 */
#include "content/scenes/redlight/RedLightScene.h"

#include "content/scenes/kit/LevelOffer.h"
#include "content/scenes/redlight/RedLightField.h"
#include "content/scenes/shell/LevelShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/levels/redlight/GameManager_RedGreenLight_AsSoldier.h"

namespace vorn {

void RedLightScene::Build(eng::Scene& scene) {
    // The shell first: it makes the scene's bus, which everything below registers on when it wakes.
    LevelShell::Build(scene, LevelShellOptions{});
    eng::GameObject* controller = scene.CreateGameObject(kControllerName);
    LevelOffer::Author(*controller->AddComponent<GameManager_RedGreenLight_AsSoldier>(), kOffer);
    eng::GameObject* crowd = scene.CreateGameObject(kCrowdName, &controller->transform());

    // The other options keep their defaults: the soldier's post, both map variants, and a 40 m
    // field, whose start lies at z = 14 - 40 = -26.
    RedLightFieldOptions field;
    field.contestantCount = kContestants;
    field.guardCount = kGuards;
    field.contestantParent = &crowd->transform();
    RedLightField::Build(scene, field);
}

}  // namespace vorn
