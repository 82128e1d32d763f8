#pragma once
// Red light, green light played as one of the contestants: a bonus level. The doll runs its usual cycle; the player
// steers its own contestant (Player_Gamer) with the joystick toward the line, moving on green and standing on red.
// The AI contestants run along, each caught at the red of the phase it was given, and whoever is caught (the
// player too) is shot by the guards a moment later. The player's own character decides the result: the line wins,
// a shot loses. The contestants' 35 s count only while the light is green.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/LightState.h"
#include "game/core/VornGamesManager.h"

#include <vector>

namespace vorn {

class Agent;
class CatchShots;
class Gamer;

class GameManager_RedGreenLight_AsGamer : public VornGamesManager {
public:
    static constexpr const char* kCompleteCountKey = "Complete_GameManager_RedGreenLight_AsGamer";
    static constexpr int kGamerTime = 35;  // seconds of green the contestants get
    // A contestant authored with a phase of 0 or less is given one of these: the red it will be caught at.
    static constexpr int kMinFailPhase = 0, kMaxFailPhase = 11;
    static constexpr double kStartSeconds = 1;                    // no menu to tap: play starts by itself after this
    static constexpr float kMinShotDelay = 1, kMaxShotDelay = 3;  // seconds from the catch to the shot
    static constexpr int kPanicOdds = 10;                         // 1 shot in this many makes another contestant panic
    static constexpr float kRunAwayChance = 0.5f;                 // a caught contestant tries to run

    // Successful plays of this level, in the preference store.
    static int CompleteCount();
    static void SetCompleteCount(int count);

    LevelKind GetLevelKind() const override { return LevelKind::Bonus; }

    const std::vector<eng::Ref<Agent>>& gamersList() const { return gamersList_; }
    const std::vector<eng::Ref<Agent>>& targetablesList() const { return targetablesList_; }
    int phaseCounter() const { return phaseCounter_; }
    int adCounter() const { return adCounter_; }
    CatchShots* shots() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void CollectContestants();
    void AssignFailPhases();
    eng::Routine StartGame();
    void AfterShot(Agent* agent);

    void OnLightStateChanged(LightState lightState);
    void OnBeforeGreenLight();
    void OnAgentBecomeTarget(Agent* agent);
    void OnGamerTriggerGreenLine(Gamer* gamer);
    void OnGamerDeath(Gamer* gamer);
    void OnLevelCompleted(LevelCompleteInfo info);

    std::vector<eng::Ref<Agent>> gamersList_;
    std::vector<eng::Ref<Agent>> targetablesList_;
    int phaseCounter_ = 0;
    int adCounter_ = 0;
    eng::Ref<CatchShots> shots_;
};

}  // namespace vorn
