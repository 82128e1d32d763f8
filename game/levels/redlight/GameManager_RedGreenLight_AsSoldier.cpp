/*
 * Tracks the level in three lists: contestants still on the field, those who can still be picked,
 * and picked targets not yet shot. Green runs the contestants' clock; red picks targets and starts
 * the player's. Deaths and crossings shrink the lists, and an empty field makes Complete fire
 * onLevelCompleted. Its handler sets completed_, after which the handlers here ignore further
 * events.
 */
#include "game/levels/redlight/GameManager_RedGreenLight_AsSoldier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/Prefs.h"
#include "game/characters/Gamer.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "sdk/mediation/MediationSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vorn {
namespace {

// Removes `agent` (and any entry whose object is gone); true when `agent` was there.
bool Erase(std::vector<eng::Ref<Agent>>& list, const Agent* agent) {
    bool found = false;
    std::erase_if(list, [&](const eng::Ref<Agent>& a) {
        Agent* p = a.get();
        // Without the null test, a null agent would match an entry whose object is gone and count
        // as found.
        if (p != nullptr && p == agent) found = true;
        return p == nullptr || p == agent;
    });
    return found;
}

}  // namespace

int GameManager_RedGreenLight_AsSoldier::CompleteCount() { return eng::Prefs::GetInt(kCompleteCountKey, 0); }

void GameManager_RedGreenLight_AsSoldier::SetCompleteCount(int count) { eng::Prefs::SetInt(kCompleteCountKey, count); }

int GameManager_RedGreenLight_AsSoldier::PlayerTimeFor(int completeCount) {
    // In 64 bits: a remote multiplier times a long career must not wrap round into a long time.
    const int64_t decrease = static_cast<int64_t>(completeCount) * DVR::PLAYER_TIME_DECREASE_MULTIPLIER();
    // With a base of 40 and a multiplier of 2, 5 completions give 40 - 10 = 30 s; 20 give 0, which
    // the clamp lifts to 18.
    const int64_t time = DVR::PLAYER_TIME() - decrease;
    return static_cast<int>(std::clamp<int64_t>(time, kMinPlayerTime, kMaxPlayerTime));
}

float GameManager_RedGreenLight_AsSoldier::RunAwayOdds(int completeCount) {
    // Adding 3 keeps the logarithm above zero with no completions. 1 win gives 4 / log10(4), about
    // 6.6; 7 wins give 4 / log10(10) = 4; from 97 wins on the result stays at the lower bound of
    // 2.
    const double m = 4.0 / std::log10(static_cast<double>(completeCount) + 3.0);
    return static_cast<float>(std::clamp(m, 2.0, 10.0));
}

void GameManager_RedGreenLight_AsSoldier::Awake() {
    VornGamesManager::Awake();
    Keep(EventManager::onLightStateChanged.Subscribe(this, &GameManager_RedGreenLight_AsSoldier::OnLightStateChanged));
    Keep(EventManager::onBeforeGreenLight.Subscribe(this, &GameManager_RedGreenLight_AsSoldier::OnBeforeGreenLight));
    Keep(EventManager::onAgentBecomeTarget.Subscribe(this, &GameManager_RedGreenLight_AsSoldier::OnAgentBecomeTarget));
    Keep(EventManager::onGamerDeath.Subscribe(this, &GameManager_RedGreenLight_AsSoldier::OnGamerDeath));
    Keep(EventManager::onGamerWin.Subscribe(this, &GameManager_RedGreenLight_AsSoldier::OnGamerWin));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &GameManager_RedGreenLight_AsSoldier::OnLevelCompleted));
}

void GameManager_RedGreenLight_AsSoldier::Start() {
    VornGamesManager::Start();
    EventManager::Fire_onSniperCamera(kSniperFovRatio);
    gamerTime = kGamerTime;
    basePlayerTime = playerTime = PlayerTimeFor(CompleteCount());
    CollectContestants();
}

// The contestants are the Gamers under the controller's active children (the crowd, grouped as authored).
void GameManager_RedGreenLight_AsSoldier::CollectContestants() {
    gamersList_.clear();
    targetablesList_.clear();
    for (int i = 0, n = gameObject().ChildCount(); i < n; ++i) {
        eng::GameObject* child = gameObject().ChildObject(i);
        // A switched-off group must stay out: gamersList_ has to run empty for the level to be
        // won.
        if (!child->activeInHierarchy()) continue;
        for (Gamer* gamer : child->GetComponentsInChildren<Gamer>()) {
            gamersList_.emplace_back(gamer);
            targetablesList_.emplace_back(gamer);
        }
    }
}

// Light.

void GameManager_RedGreenLight_AsSoldier::OnLightStateChanged(LightState lightState) {
    if (completed_) return;
    SetActiveTimer_Gamer(false, true);
    SetActiveTimer_Player(false);
    if (lightState == LightState::Green) {
        // The contestants' time runs only while they may run.
        EventManager::Fire_onTimerTypeChange(Team::Gamer);
        EventManager::Fire_onTimerTick(gamerTime);
        EventManager::Fire_onTimerSetActive(true);
        SetActiveTimer_Gamer(true, true);
        return;
    }
    PickTargets();
    // The player's countdown starts afresh at every red, while gamerTime goes on from where the
    // last green left it.
    playerTime = basePlayerTime;
    EventManager::Fire_onTimerTypeChange(Team::Player);
    EventManager::Fire_onTimerTick(playerTime);
    SetActiveTimer_Player(true);
    if (DVR::SHOW_IS_BEFORE_RED()) CountPhaseForInterstitial();
}

void GameManager_RedGreenLight_AsSoldier::OnBeforeGreenLight() {
    // The setting picks one of two moments, here or at red, so that a round is counted once.
    if (!completed_ && !DVR::SHOW_IS_BEFORE_RED()) CountPhaseForInterstitial();
}

// A few more rule-breakers as the player gets better: 2 on the first play, up to 4.
void GameManager_RedGreenLight_AsSoldier::PickTargets() {
    // With no completions the roll is 2 to 2. After 5 it is 2 to 7, and 4, 5, 6 and 7 all end as
    // 4.
    const int n = std::clamp(eng::Random::Int(kMinTargetsPerRed, CompleteCount() + kMinTargetsPerRed),
                             kMinTargetsPerRed, kMaxTargetsPerRed);
    for (int i = 0; i < n; ++i) {
        std::erase_if(targetablesList_, [](const eng::Ref<Agent>& a) { return a == nullptr; });
        if (targetablesList_.empty()) return;
        const auto pick = static_cast<size_t>(eng::Random::Int(0, static_cast<int>(targetablesList_.size()) - 1));
        Agent* agent = targetablesList_[pick].get();
        // Taken off the list before it is told, so neither this loop nor a later red picks it
        // again.
        targetablesList_.erase(targetablesList_.begin() + static_cast<std::ptrdiff_t>(pick));
        agent->BecomeTarget();
    }
}

// Interstitials: none in the first IS_PHASE_GAP rounds, then one every SHOW_IS_PHASE rounds.
void GameManager_RedGreenLight_AsSoldier::CountPhaseForInterstitial() {
    ++phaseCounter_;
    if (phaseCounter_ <= DVR::IS_PHASE_GAP()) return;
    // With a gap of 2 and a pace of 3, rounds 3, 6 and 9 show one, as adCounter_ starts at 0 and
    // counts only rounds past the gap. The check for at least 1 must come before the remainder,
    // which would otherwise divide by zero.
    const int64_t every = DVR::SHOW_IS_PHASE();
    // A pace below 1 means no interstitial inside the level.
    if (every >= 1 && adCounter_ % every == 0) StartRoutine(ShowInterstitialSoon());
    ++adCounter_;
}

eng::Routine GameManager_RedGreenLight_AsSoldier::ShowInterstitialSoon() {
    co_await eng::Seconds(kInterstitialDelay);
    EventManager::Fire_showInterstitial();
}

// Targets and the field.

void GameManager_RedGreenLight_AsSoldier::OnAgentBecomeTarget(Agent* agent) {
    if (agent == nullptr || completed_) return;
    // A target reported twice must not get a second roll for running away.
    if (std::find(catchList_.begin(), catchList_.end(), agent) != catchList_.end()) return;
    catchList_.emplace_back(agent);
    if (catchList_.size() == 1) EventManager::Fire_onTargetActive(true);
    const int count = CompleteCount();
    if (count > 0 && DVR::PLAYERS_RUN() && eng::Random::Chance(1.0f / RunAwayOdds(count))) agent->RunAway();
}

void GameManager_RedGreenLight_AsSoldier::OnGamerDeath(Gamer* gamer) {
    if (completed_) return;
    // The list being empty is not enough: the death of a contestant who was no target must not
    // stop the routines or send the time event.
    if (Erase(catchList_, gamer) && catchList_.empty()) {
        EventManager::Fire_onTargetActive(false);
        StopAllRoutines();  // the player's timer stops where it is
        sdk::MediationSdk::Get().TrackDesignEvent({kTimeRemainedEvent, static_cast<double>(playerTime)});
    }
    Erase(targetablesList_, gamer);
    if (Erase(gamersList_, gamer) && gamersList_.empty()) Complete();
}

void GameManager_RedGreenLight_AsSoldier::OnGamerWin(Gamer* gamer) {
    if (completed_) return;
    Erase(targetablesList_, gamer);
    if (Erase(gamersList_, gamer) && gamersList_.empty()) Complete();
}

void GameManager_RedGreenLight_AsSoldier::onGamerTimeEnd() {
    if (completed_) return;
    // Entries whose object is gone would start a countdown with nobody left to shoot.
    std::erase_if(catchList_, [](const eng::Ref<Agent>& a) { return a == nullptr; });
    if (catchList_.empty()) {
        Complete();
        return;
    }
    playerTime = basePlayerTime;
    EventManager::Fire_onTimerTypeChange(Team::Player);
    EventManager::Fire_onTimerTick(playerTime);
    SetActiveTimer_Player(true);
}

void GameManager_RedGreenLight_AsSoldier::Complete() {
    // completed_ is set in OnLevelCompleted, not here, so a result fired from elsewhere closes the
    // level the same way.
    if (completed_) return;
    EventManager::Fire_onLevelCompleted({true, false});
}

void GameManager_RedGreenLight_AsSoldier::OnLevelCompleted(LevelCompleteInfo info) {
    if (completed_) return;
    // Set on a loss too, as the first result is the one that counts.
    completed_ = true;
    if (!info.isSuccess) return;
    SetCompleteCount(CompleteCount() + 1);
    EventManager::Fire_onTimeRemained(playerTime);
}

}  // namespace vorn
