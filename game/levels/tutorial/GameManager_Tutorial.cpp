#include "game/levels/tutorial/GameManager_Tutorial.h"

#include "engine/prefs/Prefs.h"
#include "game/characters/Agent.h"
#include "game/core/EventManager.h"

#include <algorithm>

namespace vorn {

void GameManager_Tutorial::Awake() {
    VornGamesManager::Awake();
    Keep(EventManager::onAgentBecomeTarget.Subscribe(this, &GameManager_Tutorial::OnAgentBecomeTarget));
    Keep(EventManager::onAgentDeath.Subscribe(this, &GameManager_Tutorial::OnAgentDeath));
    Keep(EventManager::onLevelCompleted.Subscribe(&GameManager_Tutorial::OnTutorialCompleted));
}

void GameManager_Tutorial::Start() {
    VornGamesManager::Start();
    EventManager::Fire_onSniperCamera(kSniperFovRatio);
    StartRoutine(StartGame());
}

eng::Routine GameManager_Tutorial::StartGame() {
    co_await eng::Seconds(kStartDelay);
    EventManager::Fire_onGameStart();
}

void GameManager_Tutorial::OnAgentBecomeTarget(Agent* agent) {
    catchList_.emplace_back(agent);
    // Only the first target turns aiming on; the rest join a hunt already under way.
    if (catchList_.size() == 1) EventManager::Fire_onTargetActive(true);
}

void GameManager_Tutorial::OnAgentDeath(Agent* agent) {
    std::erase_if(catchList_, [agent](const eng::Ref<Agent>& caught) { return caught == agent; });
    if (!catchList_.empty() || completed_) return;
    completed_ = true;  // a level completes once
    EventManager::Fire_onLevelCompleted({true, false});
}

// Nothing in the game reads the mark; it records that a player has been through the tutorial.
void GameManager_Tutorial::OnTutorialCompleted(LevelCompleteInfo) { eng::Prefs::SetInt(kCompletedKey, 1); }

}  // namespace vorn
