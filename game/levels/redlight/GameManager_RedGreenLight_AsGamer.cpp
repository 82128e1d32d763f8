#include "game/levels/redlight/GameManager_RedGreenLight_AsGamer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/characters/Gamer.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "game/levels/redlight/CatchShots.h"

#include <algorithm>
#include <cstdint>

namespace vorn {
namespace {

void Erase(std::vector<eng::Ref<Agent>>& list, const Agent* agent) {
    std::erase_if(list, [&](const eng::Ref<Agent>& a) { return a == nullptr || a.get() == agent; });
}

}  // namespace

int GameManager_RedGreenLight_AsGamer::CompleteCount() { return eng::Prefs::GetInt(kCompleteCountKey, 0); }

void GameManager_RedGreenLight_AsGamer::SetCompleteCount(int count) { eng::Prefs::SetInt(kCompleteCountKey, count); }

CatchShots* GameManager_RedGreenLight_AsGamer::shots() const { return shots_.get(); }

void GameManager_RedGreenLight_AsGamer::Awake() {
    VornGamesManager::Awake();
    shots_ = GetComponent<CatchShots>();
    if (!shots_) shots_ = gameObject().AddComponent<CatchShots>();
    using Self = GameManager_RedGreenLight_AsGamer;
    Keep(EventManager::onLightStateChanged.Subscribe(this, &Self::OnLightStateChanged));
    Keep(EventManager::onBeforeGreenLight.Subscribe(this, &Self::OnBeforeGreenLight));
    Keep(EventManager::onAgentBecomeTarget.Subscribe(this, &Self::OnAgentBecomeTarget));
    Keep(EventManager::onGamerTriggerGreenLine.Subscribe(this, &Self::OnGamerTriggerGreenLine));
    Keep(EventManager::onGamerDeath.Subscribe(this, &Self::OnGamerDeath));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &Self::OnLevelCompleted));
}

void GameManager_RedGreenLight_AsGamer::Start() {
    VornGamesManager::Start();
    gamerTime = kGamerTime;
    CollectContestants();
    AssignFailPhases();
    StartRoutine(StartGame());
}

// Every active contestant under the controller, wherever the crowd is grouped.
void GameManager_RedGreenLight_AsGamer::CollectContestants() {
    gamersList_.clear();
    targetablesList_.clear();
    for (Gamer* gamer : gameObject().GetComponentsInChildren<Gamer>()) {
        gamersList_.emplace_back(gamer);
        targetablesList_.emplace_back(gamer);
    }
}

// Each contestant breaks the rule at one red; one that crosses the line first never does.
void GameManager_RedGreenLight_AsGamer::AssignFailPhases() {
    for (const eng::Ref<Agent>& agent : gamersList_) {
        auto* gamer = static_cast<Gamer*>(agent.get());
        if (gamer->failPhase <= 0) gamer->failPhase = eng::Random::Int(kMinFailPhase, kMaxFailPhase);
    }
}

eng::Routine GameManager_RedGreenLight_AsGamer::StartGame() {
    co_await eng::Seconds(kStartSeconds);
    EventManager::Fire_onGameStart();  // the doll begins its cycle
}

// The light: the contestants' time runs on green only, and stays on screen through red.

void GameManager_RedGreenLight_AsGamer::OnLightStateChanged(LightState lightState) {
    SetActiveTimer_Gamer(false, false);
    if (lightState != LightState::Green) return;
    EventManager::Fire_onTimerTypeChange(Team::Gamer);
    EventManager::Fire_onTimerTick(gamerTime);
    EventManager::Fire_onTimerSetActive(true);
    SetActiveTimer_Gamer(true, true);
}

// Interstitials: none in the first IS_PHASE_GAP rounds, then one every SHOW_IS_PHASE rounds, at once.
void GameManager_RedGreenLight_AsGamer::OnBeforeGreenLight() {
    ++phaseCounter_;
    if (phaseCounter_ <= DVR::IS_PHASE_GAP()) return;
    const int64_t every = DVR::SHOW_IS_PHASE();
    // A pace below 1 means no interstitial inside the level.
    if (every >= 1 && adCounter_ % every == 0) EventManager::Fire_showInterstitial();
    ++adCounter_;
}

// Whoever is caught (at red, at the end of time, in a panic, or the player) is shot a moment later.
void GameManager_RedGreenLight_AsGamer::OnAgentBecomeTarget(Agent* agent) {
    if (agent == nullptr) return;
    if (CatchShots* s = shots()) {
        const eng::Ref<GameManager_RedGreenLight_AsGamer> self(this);
        s->Shoot(agent, eng::Random::Float(kMinShotDelay, kMaxShotDelay), [self](Agent* shot) {
            if (GameManager_RedGreenLight_AsGamer* controller = self.get()) controller->AfterShot(shot);
        });
    }
    // The player's character does not run (Agent::RunAway does nothing for it).
    if (eng::Random::Chance(kRunAwayChance)) agent->RunAway();
}

// Now and then a shot makes another contestant panic: it runs, and is shot in turn.
void GameManager_RedGreenLight_AsGamer::AfterShot(Agent* agent) {
    Erase(gamersList_, agent);
    if (eng::Random::Int(0, kPanicOdds - 1) != 0 || gamersList_.empty()) return;
    const auto pick = static_cast<size_t>(eng::Random::Int(0, static_cast<int>(gamersList_.size()) - 1));
    Agent* panicked = gamersList_[pick].get();
    panicked->BecomeTarget();
    panicked->RunAway();
}

void GameManager_RedGreenLight_AsGamer::OnGamerTriggerGreenLine(Gamer* gamer) {
    Erase(gamersList_, gamer);
    Erase(targetablesList_, gamer);
}

void GameManager_RedGreenLight_AsGamer::OnGamerDeath(Gamer* gamer) {
    Erase(gamersList_, gamer);
    Erase(targetablesList_, gamer);
}

// The player's character decides the result; a win is counted and its green seconds left reported.
void GameManager_RedGreenLight_AsGamer::OnLevelCompleted(LevelCompleteInfo info) {
    if (!info.isSuccess) return;
    SetCompleteCount(CompleteCount() + 1);
    EventManager::Fire_onTimeRemained(gamerTime);
}

}  // namespace vorn
