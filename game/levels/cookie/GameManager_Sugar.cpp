#include "game/levels/cookie/GameManager_Sugar.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/characters/Gamer.h"
#include "game/core/AnimParameters.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"

#include <algorithm>
#include <cstdint>

namespace vorn {
namespace {

// Removes `agent` (and any entry whose object is gone).
void Erase(std::vector<eng::Ref<Agent>>& list, const Agent* agent) {
    std::erase_if(list, [agent](const eng::Ref<Agent>& a) { return a == nullptr || a.get() == agent; });
}

void CrossFade(Gamer& gamer, std::string_view state) {
    if (eng::Animator* a = gamer.animator()) a->CrossFade(state, GameManager_Sugar::kFade);
}

}  // namespace

int GameManager_Sugar::CompleteCount() { return eng::Prefs::GetInt(kCompleteCountKey, 0); }

void GameManager_Sugar::SetCompleteCount(int count) { eng::Prefs::SetInt(kCompleteCountKey, count); }

void GameManager_Sugar::Awake() {
    VornGamesManager::Awake();
    CollectContestants();
    ChooseFailers();
    Keep(EventManager::onAgentDeath.Subscribe(this, &GameManager_Sugar::OnAgentDeath));
    Keep(EventManager::onAgentBecomeTarget.Subscribe(this, &GameManager_Sugar::OnAgentBecomeTarget));
    Keep(EventManager::onGameStart.Subscribe(this, &GameManager_Sugar::OnGameStart));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &GameManager_Sugar::OnLevelCompleted));
}

void GameManager_Sugar::Start() {
    VornGamesManager::Start();
    EventManager::Fire_onSniperCamera(kSniperFovRatio);
}

// The contestants are the Gamers under the controller's active children, child by child (the rows as authored).
void GameManager_Sugar::CollectContestants() {
    allGamers_.clear();
    allAgents_.clear();
    for (int i = 0, n = gameObject().ChildCount(); i < n; ++i) {
        eng::GameObject* child = gameObject().ChildObject(i);
        if (!child->activeSelf()) continue;
        for (Gamer* gamer : child->GetComponentsInChildren<Gamer>()) {
            allGamers_.emplace_back(gamer);
            allAgents_.emplace_back(gamer);
        }
    }
}

// Failers are drawn one by one from those not yet drawn; the k-th drawn breaks its cookie k-th.
void GameManager_Sugar::ChooseFailers() {
    std::vector<Gamer*> pool;
    for (const eng::Ref<Gamer>& g : allGamers_) pool.push_back(g.get());
    const int failers = FailerCount(static_cast<int>(pool.size()));
    for (int phase = 0; phase < failers; ++phase) {
        const auto pick = static_cast<size_t>(eng::Random::Int(0, static_cast<int>(pool.size()) - 1));
        pool[pick]->failPhase = phase;
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void GameManager_Sugar::OnGameStart() {
    if (completed_) return;
    gamerTime = kGamerTime;
    basePlayerTime = kPlayerTime;
    SetActiveTimer_Gamer(true, true);
    for (const eng::Ref<Gamer>& g : allGamers_) {
        if (g != nullptr) StartRoutine(ActionRoutine(g));
    }
}

eng::Routine GameManager_Sugar::ActionRoutine(eng::Ref<Gamer> gamer) {
    co_await eng::Seconds(eng::Random::Float(kMinCarveDelay, kMaxCarveDelay));
    if (gamer == nullptr || gamer->isDeath()) co_return;
    CrossFade(*gamer, kCarveState);
    const int k = gamer->failPhase;
    if (k < 0) {
        co_await eng::Seconds(eng::Random::Float(kMinFinishSeconds, static_cast<float>(gamerTime)));
        if (gamer != nullptr && !gamer->isDeath()) Finish(*gamer);
        co_return;
    }
    const float first = eng::Random::Float(kMinFirstFail, kMaxFirstFail);
    co_await eng::Seconds(first + eng::Random::Float(kMinFailGap, kMaxFailGap) * static_cast<float>(k));
    if (gamer != nullptr && !gamer->isDeath()) Fail(*gamer);
}

// Carved in time: the contestant celebrates and is out of the game, safe.
void GameManager_Sugar::Finish(Gamer& gamer) {
    CrossFade(gamer, AnimParameters::Dance);
    gamer.isCompleted = true;
    gamer.UnTarget();
    Erase(allAgents_, &gamer);
    // Nobody left carving or marked: the last one to finish ends the level as the last kill would.
    if (allAgents_.empty()) Win();
}

// The cookie broke: a target, crying where it sits (two in three) or running off.
void GameManager_Sugar::Fail(Gamer& gamer) {
    gamer.BecomeTarget();
    if (eng::Random::Int(0, 2) != 0) {
        CrossFade(gamer, AnimParameters::Cry);
    } else {
        gamer.RunAway();
    }
    EventManager::Fire_onTargetActive(true);
}

void GameManager_Sugar::OnAgentBecomeTarget(Agent* agent) {
    if (agent != nullptr) targetList_.emplace_back(agent);
}

void GameManager_Sugar::OnAgentDeath(Agent* agent) {
    if (completed_) return;
    Erase(targetList_, agent);
    Erase(allAgents_, agent);
    if (allAgents_.empty()) {
        Win();
        return;
    }
    if (isTimerEnd_) return;
    CountKillForInterstitial();
}

// Interstitials: none for the first IS_PHASE_GAP kills, then one every SHOW_IS_PHASE kills.
void GameManager_Sugar::CountKillForInterstitial() {
    ++phaseCounter_;
    if (phaseCounter_ <= DVR::IS_PHASE_GAP()) return;
    const int64_t every = DVR::SHOW_IS_PHASE();
    // A pace below 1 means no interstitial inside the level.
    if (every >= 1 && adCounter_ % every == 0) StartRoutine(AdvertRoutine());
    ++adCounter_;
}

eng::Routine GameManager_Sugar::AdvertRoutine() {
    co_await eng::Seconds(kInterstitialDelay);
    EventManager::Fire_onAim(false);
    EventManager::Fire_showInterstitial();
}

// The base has told everyone still carving that time is up: they are targets now.
void GameManager_Sugar::onGamerTimeEnd() {
    if (completed_) return;
    isTimerEnd_ = true;
    StopAllRoutines();  // the carving stops where it is; nobody else is revealed or finishes
    std::erase_if(targetList_, [](const eng::Ref<Agent>& a) { return a == nullptr; });
    if (targetList_.empty()) {
        Win();
        return;
    }
    playerTime = basePlayerTime;
    SetActiveTimer_Player(true);
}

void GameManager_Sugar::Win() {
    if (completed_) return;
    EventManager::Fire_onLevelCompleted({true, false});
}

void GameManager_Sugar::OnLevelCompleted(LevelCompleteInfo info) {
    if (completed_) return;
    completed_ = true;
    if (info.isSuccess) SetCompleteCount(CompleteCount() + 1);
}

}  // namespace vorn
