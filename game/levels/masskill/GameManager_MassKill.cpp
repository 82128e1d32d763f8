#include "game/levels/masskill/GameManager_MassKill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"

#include <algorithm>

namespace vorn {

int GameManager_MassKill::CompleteCount() { return eng::Prefs::GetInt(kCompleteCountKey, 0); }

void GameManager_MassKill::SetCompleteCount(int count) { eng::Prefs::SetInt(kCompleteCountKey, count); }

void GameManager_MassKill::Awake() {
    VornGamesManager::Awake();
    Keep(EventManager::onGamerTriggerGreenLine.Subscribe(this, &GameManager_MassKill::OnGamerTriggerGreenLine));
    Keep(EventManager::onGamerDeath.Subscribe(this, &GameManager_MassKill::OnGamerDeath));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &GameManager_MassKill::OnLevelCompleted));
}

void GameManager_MassKill::Start() {
    VornGamesManager::Start();
    StartRoutine(StartGame());
}

eng::Routine GameManager_MassKill::StartGame() {
    CollectGamers();
    co_await eng::Seconds(kCollectSeconds);
    EventManager::Fire_onGameStart();  // no menu to tap: the level starts itself
    co_await eng::Seconds(kStartSeconds);
    Hunt();
}

// The Gamers under the controller's active children, child by child; an inactive child and all it holds are
// left out of the level.
void GameManager_MassKill::CollectGamers() {
    activeGamers_.clear();
    for (int i = 0, n = gameObject().ChildCount(); i < n; ++i) {
        eng::GameObject* child = gameObject().ChildObject(i);
        if (!child->activeSelf()) continue;
        for (Gamer* gamer : child->GetComponentsInChildren<Gamer>()) activeGamers_.emplace_back(gamer);
    }
}

void GameManager_MassKill::Hunt() {
    EventManager::Fire_onActionText(kActionText);
    EventManager::Fire_onTargetActive(true);
    EventManager::Fire_onFPSCamera();
    EventManager::Fire_onKillCounterActivate();
    bonusLevelTime = kBonusLevelTime;
    SetActiveTimer_BonusLevel(true);
    for (const eng::Ref<Gamer>& ref : activeGamers_) {
        Gamer* gamer = ref.get();
        if (gamer == nullptr) continue;
        gamer->BecomeTarget();
        // Drawn in this order, the side step first, so a seed gives the same run.
        const float sideStep = eng::Random::Float(-kMaxSideStep, kMaxSideStep);
        const float lag = eng::Random::Float(kMinStartLag, kMaxStartLag);
        gamer->RunToPos(RunTarget(gamer->transform().position(), sideStep), lag);
    }
}

bool GameManager_MassKill::Remove(const Gamer* gamer) {
    const size_t before = activeGamers_.size();
    std::erase_if(activeGamers_, [gamer](const eng::Ref<Gamer>& g) { return g.get() == gamer; });
    return activeGamers_.size() < before;
}

// Only the removal that empties the list ends the level: a finish line reports each body part that enters it.
void GameManager_MassKill::CompleteIfNobodyLeft() {
    if (!activeGamers_.empty()) return;
    EventManager::Fire_onLevelCompleted({true, false});
    SetActiveTimer_BonusLevel(false);
}

// A body that falls over the line is no escape: the dead stay as they fell, unmarked.
void GameManager_MassKill::OnGamerTriggerGreenLine(Gamer* gamer) {
    if (completed_ || gamer == nullptr || gamer->isDeath()) return;
    gamer->UnTarget();  // escaped: safe from here on
    if (Remove(gamer)) CompleteIfNobodyLeft();
}

void GameManager_MassKill::OnGamerDeath(Gamer* gamer) {
    if (completed_ || gamer == nullptr || !gamer->isTarget) return;
    ++killCount_;
    if (Remove(gamer)) CompleteIfNobodyLeft();
}

// Time is up: whoever is still running gets away.
void GameManager_MassKill::onBonusLevelTimeEnd() {
    if (completed_) return;
    for (const eng::Ref<Gamer>& gamer : activeGamers_) {
        if (gamer != nullptr) gamer->UnTarget();
    }
    EventManager::Fire_onLevelCompleted({true, false});
}

void GameManager_MassKill::OnLevelCompleted(LevelCompleteInfo info) {
    if (completed_) return;
    completed_ = true;
    if (info.isSuccess) SetCompleteCount(CompleteCount() + 1);
}

}  // namespace vorn
