/*
 * Assembles the cookie level from shell, controller and yard, with Build passing the standard
 * seating to BuildSeated, which does the work for any seating.
 */
#include "content/scenes/cookie/CookieScene.h"

#include "content/scenes/cookie/CookieYard.h"
#include "content/scenes/kit/LevelOffer.h"
#include "content/scenes/shell/LevelShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/levels/cookie/GameManager_Sugar.h"

namespace vorn {

CookieYardOptions CookieScene::Yard() {
    CookieYardOptions yard;
    yard.rows = kRows;
    yard.perRow = kPerRow;
    yard.guardsPerSide = kGuardsPerSide;
    return yard;
}

void CookieScene::Build(eng::Scene& scene) { BuildSeated(scene, Yard()); }

void CookieScene::BuildSeated(eng::Scene& scene, CookieYardOptions yard) {
    // The shell first: it makes the scene's bus, which everything below registers on when it wakes.
    LevelShell::Build(scene, LevelShellOptions{});
    eng::GameObject* controllerObject = scene.CreateGameObject(kControllerName);
    auto* controller = controllerObject->AddComponent<GameManager_Sugar>();
    LevelOffer::Author(*controller, kOffer);

    // Overwrites the parent in this function's own copy of the options, and must precede the
    // yard's build, which receives the rows' parent through them.
    yard.rowParent = &controllerObject->transform();
    CookieYard::Build(scene, yard);
}

}  // namespace vorn
