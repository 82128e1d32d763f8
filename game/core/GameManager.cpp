/*
 * Moves the game from scene to scene and saves the player's place in the rotation. The event
 * handlers set nextGameScene and then start Transition, which loads an intermediate scene, loads
 * the target and then copies nextGameScene to currentGameScene. The target must be set before
 * RunTransition, because the coroutine reads it some frames later. lastSceneCache holds the scene
 * to come back to after a bonus or hardcore scene. Counters go straight to the preferences, so
 * GetLevelId needs no instance.
 */
#include "game/core/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "game/core/EventManager.h"
#include "game/core/Games.h"
#include "game/core/VornGamesManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace vorn {
namespace {

constexpr int kFrameRate = 60;
constexpr double kStartUpDelay = 1.0;

bool IsLevelScene(SceneIndex scene) {
    const int i = static_cast<int>(scene);
    // Relies on the enum order: each value between these bounds, both included, passes as a level
    // scene, so moving or inserting enum values changes what GetLevelId accepts.
    return i >= static_cast<int>(SceneIndex::Game_RedGreenLight_AsSoldier) &&
           i <= static_cast<int>(SceneIndex::GameSugar_AsGamer);
}

void AddToCounter(const char* key) { eng::Prefs::SetInt(key, eng::Prefs::GetInt(key, 0) + 1); }

}  // namespace

int GameManager::RegularLevelId() { return eng::Prefs::GetInt(kRegularLevelIdKey, 0); }

int GameManager::BonusLevelsPlayed() { return eng::Prefs::GetInt(kBonusLevelsPlayedKey, 0); }

bool GameManager::IsBonusScene(SceneIndex scene) {
    return scene == SceneIndex::Game_RedGreenLight_AsGamer || scene == SceneIndex::BonusLevel_MassKill ||
           scene == SceneIndex::GameSugar_AsGamer;
}

bool GameManager::IsRegularScene(SceneIndex scene) {
    return scene == SceneIndex::Game_RedGreenLight_AsSoldier || scene == SceneIndex::GameSugar_AsSoldier ||
           scene == SceneIndex::GameJump_AsSoldier || scene == SceneIndex::Game_Rope_AsSoldier;
}

bool GameManager::IsCurrentSceneBonusLevel() { return IsBonusScene(currentGameScene); }

std::string GameManager::GetLevelId(bool completed) {
    const SceneIndex scene = currentGameScene;
    if (!IsLevelScene(scene)) throw std::runtime_error("Unknown level id");
    const char* name = SceneIndexName(scene);
    if (scene == SceneIndex::Tutorial) return name;
    // OnGameCreated has already counted the level in play, so a player's first bonus level ends in
    // _1.
    if (IsBonusScene(scene)) return fmt::format("{}_{}", name, BonusLevelsPlayed());
    if (scene == SceneIndex::Game_HardcoreChallenge) {
        // Either way the number is the hardcore level just played: a success has already counted.
        const int done = eng::Prefs::GetInt(kHardcoreCompleteKey, 0);
        // With 4 stored, a success returns _4 and a failure _5.
        return fmt::format("{}_{}", name, completed ? done : done + 1);
    }
    return fmt::format("{}_{}", name, RegularLevelId());
}

void GameManager::Awake() {
    instance_ = this;
    eng::Screen::SetNeverSleep(true);
    eng::KeepAlive(&gameObject());
    Keep(EventManager::Register_onReloadLevel(this, &GameManager::OnReloadLevel));
    Keep(EventManager::Register_onNextLevel(this, &GameManager::OnNextLevel));
    Keep(EventManager::Register_onLoadBonusScene(this, &GameManager::OnLoadBonusScene));
    Keep(EventManager::Register_onReturnLastLevel(this, &GameManager::OnReturnLastLevel));
    Keep(VornGamesManager::Register_GameCreated(this, &GameManager::OnGameCreated));
}

void GameManager::OnDestroy() {
    gameStart_.End();
    // Another instance may have taken the pointer in its Awake; then it must stay.
    if (instance_.get() == this) instance_ = nullptr;
}

void GameManager::Start() { StartRoutine(StartUp()); }

eng::Routine GameManager::StartUp() {
    eng::Screen::SetTargetFrameRate(kFrameRate);
    co_await eng::Seconds(kStartUpDelay);
    // The rotation must not be empty, since front() on an empty vector is undefined.
    const int firstOfOrder = static_cast<int>(Games::SortedGamesList().front());
    lastSceneCache = static_cast<SceneIndex>(eng::Prefs::GetInt(Constants::last_before_bonus_scene, firstOfOrder));
    const int stored = eng::Prefs::GetInt(Constants::last_scene, static_cast<int>(SceneIndex::Tutorial));
    // A development start scene wins over the stored one; a first launch has neither and opens the
    // tutorial.
    nextGameScene = static_cast<SceneIndex>(startScene_->value_or(stored));
    RunTransition();
}

void GameManager::RunTransition() { StartRoutine(Transition()); }

eng::Routine GameManager::Transition() {
    co_await eng::NextFrame();
    const auto loading = eng::SceneManager::LoadSceneAsync(static_cast<int>(SceneIndex::Transition));
    while (!loading->isDone) co_await eng::NextFrame();
    co_await eng::EndOfFrame();

    const auto level = eng::SceneManager::LoadSceneAsync(static_cast<int>(nextGameScene));
    while (!level->isDone) co_await eng::NextFrame();
    // currentGameScene still names the scene being left, so the popup comes after the tutorial,
    // once the next scene has loaded. This test must stay above the assignment below.
    if (currentGameScene == SceneIndex::Tutorial) {
        co_await eng::EndOfFrame();
        EventManager::Fire_onRatingPopup();
    }

    currentGameScene = nextGameScene;
    // The hardcore challenge is never reopened at launch; development scenes beyond the build list neither.
    const int index = static_cast<int>(nextGameScene);
    if (nextGameScene != SceneIndex::Game_HardcoreChallenge && index >= 0 &&
        index <= static_cast<int>(SceneIndex::GameSugar_AsGamer)) {
        eng::Prefs::SetInt(Constants::last_scene, index);
    }
    // The load wiped the public events; the new subscription ends the old one, so it holds exactly one.
    gameStart_ = EventManager::onGameStart.Subscribe(this, &GameManager::HandleGameStart);
}

void GameManager::SetNextScene() {
    // Bonus and hardcore scenes are side trips, so the search continues from the scene left before
    // them.
    if (IsCurrentSceneBonusLevel() || currentGameScene == SceneIndex::Game_HardcoreChallenge) {
        currentGameScene = lastSceneCache;
    }
    const std::vector<SceneIndex>& order = Games::SortedGamesList();
    if (currentGameScene == SceneIndex::Tutorial) nextGameScene = order.front();
    for (size_t i = 0; i < order.size(); ++i) {
        // The modulo wraps the last scene to the first: in a list of four, index 3 gives (3 + 1) %
        // 4 = 0. A current scene that is neither listed nor the tutorial leaves nextGameScene
        // unchanged.
        if (order[i] == currentGameScene) nextGameScene = order[(i + 1) % order.size()];
    }
    // Counted when the level is chosen, before it loads, so GetLevelId has the new number during
    // play. Reloads and returns from a bonus bypass this method and keep the number.
    if (IsRegularScene(nextGameScene)) AddToCounter(kRegularLevelIdKey);
}

void GameManager::SkipLevel() { EventManager::Fire_onLevelCompleted({true, false}); }

void GameManager::OnNextLevel() {
    SetNextScene();
    RunTransition();
}

// nextGameScene still names the current scene, so the level restarts.
void GameManager::OnReloadLevel() { RunTransition(); }

void GameManager::OnLoadBonusScene(SceneIndex sceneIndex) {
    // Going from one bonus scene to another keeps the earlier return scene; otherwise
    // OnReturnLastLevel would lead back to a bonus level.
    if (!IsCurrentSceneBonusLevel() && currentGameScene != SceneIndex::Game_HardcoreChallenge) {
        lastSceneCache = currentGameScene;
        eng::Prefs::SetInt(Constants::last_before_bonus_scene, static_cast<int>(lastSceneCache));
    }
    nextGameScene = sceneIndex;
    RunTransition();
}

void GameManager::OnReturnLastLevel() {
    nextGameScene = lastSceneCache;
    RunTransition();
}

void GameManager::OnGameCreated(VornGamesManager* controller) {
    CurrentLevelKind = controller->GetLevelKind();
    if (CurrentLevelKind == LevelKind::Bonus) AddToCounter(kBonusLevelsPlayedKey);
}

void GameManager::HandleGameStart() {
    if (onGameStart) onGameStart->Invoke();
}

}  // namespace vorn
