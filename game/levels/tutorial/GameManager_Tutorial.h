#pragma once
// The tutorial's level controller. There is no start menu, no timer and no guard: play starts a second after
// the scene begins, every contestant the doll catches becomes a target, and the level is won once the last of
// them is dead. It cannot be lost.
#include "engine/core/Ref.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/VornGamesManager.h"

#include <vector>

namespace vorn {

class Agent;

class GameManager_Tutorial : public VornGamesManager {
public:
    static constexpr const char* kCompletedKey = "GameManager_Tutorial";
    static constexpr float kSniperFovRatio = 0.25f;
    static constexpr double kStartDelay = 1.0;

    LevelKind GetLevelKind() const override { return LevelKind::Tutorial; }

    // The targets not yet killed.
    const std::vector<eng::Ref<Agent>>& catchList() const { return catchList_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnAgentBecomeTarget(Agent* agent);
    void OnAgentDeath(Agent* agent);
    static void OnTutorialCompleted(LevelCompleteInfo info);
    eng::Routine StartGame();

    std::vector<eng::Ref<Agent>> catchList_;
    bool completed_ = false;
};

}  // namespace vorn
