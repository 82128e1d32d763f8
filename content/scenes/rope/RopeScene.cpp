/*
 * Assembles the tug-of-war level in one pass: the shell, the scenery, a controller, the rope with
 * both teams, then the ground round them. The rope builder returns plain pointers, and these are
 * copied into the controller's fields, so the level acts on the very links and contestants made
 * here.
 */
#include "content/scenes/rope/RopeScene.h"

#include "content/scenes/kit/LevelOffer.h"
#include "content/scenes/rope/RopeArena.h"
#include "content/scenes/rope/RopeMaps.h"
#include "content/scenes/rope/TugRope.h"
#include "content/scenes/shell/LevelShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Gamer.h"
#include "game/levels/rope/GameManager_Rope_AsSoldier.h"

namespace vorn {

void RopeScene::Build(eng::Scene& scene) {
    // The shell first: it makes the scene's bus, which everything below registers on when it wakes.
    LevelShell::Build(scene, LevelShellOptions{});
    RopeMaps::Build(scene);
    eng::GameObject* controllerObject = scene.CreateGameObject(kControllerName);
    auto* controller = controllerObject->AddComponent<GameManager_Rope_AsSoldier>();
    LevelOffer::Author(*controller, kOffer);
    const TugRopeParts rope = TugRope::Build(scene, &controllerObject->transform());
    controller->ropeT = rope.rope;
    // The losers' part only: 27.5 m of rope each side gives 110 links of 0.5 m, the first 87 the
    // winners', so 23 go in here.
    for (eng::Rigidbody* link : rope.looserLinks) controller->looserRopeBoneRBs.emplace_back(link);
    for (Gamer* gamer : rope.looserTeam) controller->looserTeam.emplace_back(gamer);
    for (Gamer* gamer : rope.winnerTeam) controller->winnerTeam.emplace_back(gamer);
    RopeArena::Build(scene);
    eng::PhysicsWorld::Of(scene).SetSolverIterations(kSolverIterations);
}

}  // namespace vorn
