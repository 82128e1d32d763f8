/*
 * Assembles the tutorial from the shared level shell and the red-light field, then adds its own
 * manager, hints and reward screen. The shell is built before the hints and the reward screen
 * because its parts host them: the in-game object carries the hints, the result slot the reward
 * screen, and the wallet supplies the coins' target. The hints canvas is also handed to the reward
 * screen as the object to hide.
 */
#include "content/scenes/tutorial/TutorialScene.h"

#include "content/scenes/redlight/RedLightField.h"
#include "content/scenes/shell/LevelShell.h"
#include "content/scenes/tutorial/TutorialHints.h"
#include "content/scenes/tutorial/TutorialRewardScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/characters/Gamer.h"
#include "game/levels/tutorial/GameManager_Tutorial.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/wallet/MoneyCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn {
namespace {

// The ones nearest the middle of the crowd are caught: straight ahead of the post, the easiest first shots.
void CatchAtFirstRed(std::vector<Gamer*> crowd) {
    // The vector is a copy, so sorting it leaves the field's own order alone. Positions -4, 1, 3
    // and -0.5 sort to -0.5, 1, 3, -4, and the first two are caught.
    std::sort(crowd.begin(), crowd.end(), [](const Gamer* a, const Gamer* b) {
        return std::abs(a->transform().position().x) < std::abs(b->transform().position().x);
    });
    // A crowd smaller than kCaught is caught whole, and an empty one is left alone.
    const int n = std::min<int>(TutorialScene::kCaught, static_cast<int>(crowd.size()));
    for (int i = 0; i < n; ++i) crowd[static_cast<size_t>(i)]->failPhase = TutorialScene::kCaughtInPhase;
}

}  // namespace

void TutorialScene::Build(eng::Scene& scene) {
    TutorialHints::Register();
    LevelShellOptions shellOptions;
    shellOptions.touchToStart = false;  // play starts by itself
    shellOptions.playButton = false;
    shellOptions.timer = false;
    shellOptions.hud = true;  // the praise words and the magazine count
    shellOptions.resultScreens = false;  // its own reward screen takes the result's place
    const LevelShellParts shell = LevelShell::Build(scene, shellOptions);

    RedLightFieldOptions fieldOptions;
    fieldOptions.contestantCount = kContestants;
    fieldOptions.guardCount = 0;
    fieldOptions.fieldLength = kFieldLength;
    fieldOptions.mapVariant = kMapVariant;
    const RedLightFieldParts field = RedLightField::Build(scene, fieldOptions);
    CatchAtFirstRed(field.contestants);

    scene.CreateGameObject("GameManager_Tutorial")->AddComponent<GameManager_Tutorial>();

    // Each shell part may be null. Without the in-game object the hints get no parent, without a
    // wallet or its MoneyCanvas the coins get no target, and without a result slot no reward
    // screen is built.
    eng::GameObject* inGame = shell.inGame.get();
    eng::GameObject* hints = TutorialHints::Build(inGame != nullptr ? &inGame->transform() : nullptr);
    eng::GameObject* wallet = shell.wallet.get();
    auto* money = wallet != nullptr ? wallet->GetComponent<MoneyCanvas>() : nullptr;
    eng::RectTransform* coinTarget = money != nullptr ? money->moneyIcon.get() : nullptr;
    if (eng::GameObject* slot = shell.resultSlot.get()) TutorialRewardScreen::Build(slot->transform(), hints, coinTarget);
}

}  // namespace vorn
