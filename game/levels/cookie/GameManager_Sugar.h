#pragma once
// The sugar cookie from the guard's post. Every contestant carves; when the level is created three in four of
// them are picked to break their cookie, one after another, the first 4 to 5 s into the carving and then one
// every 6 to 8 s. A contestant who breaks it becomes a target and cries in place or runs; the others finish in
// their own time, dance and are safe. The level is won once nobody is left carving or marked (every finisher
// safe, every target shot). When the contestants' 80 s run out, whoever is still carving is a target too and the
// player has 15 s for them; the guards shoot the player if that time runs out or an innocent is shot.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/VornGamesManager.h"

#include <vector>

namespace vorn {

class Agent;
class Gamer;

class GameManager_Sugar : public VornGamesManager {
public:
    static constexpr const char* kCompleteCountKey = "Complete_GameManager_Sugar";
    static constexpr float kSniperFovRatio = 0.3f;
    static constexpr int kGamerTime = 80;
    static constexpr int kPlayerTime = 15;
    // Three in four contestants break their cookie.
    static constexpr int kFailersPerFour = 3;
    // Each contestant picks up its needle a moment after the start, not all in the same frame.
    static constexpr float kMinCarveDelay = 0.2f, kMaxCarveDelay = 0.8f;
    static constexpr float kFade = 0.2f;
    // A finisher takes at least this long; at most the whole of the contestants' time.
    static constexpr float kMinFinishSeconds = 10;
    // Failer k breaks its cookie U(4, 5) + U(6, 8) * k seconds into the carving.
    static constexpr float kMinFirstFail = 4, kMaxFirstFail = 5;
    static constexpr float kMinFailGap = 6, kMaxFailGap = 8;
    // The scope closes this long after the kill that brings an interstitial.
    static constexpr double kInterstitialDelay = 1;
    static constexpr const char* kCarveState = "CarveSugar";

    // Successful plays of this level, in the preference store.
    static int CompleteCount();
    static void SetCompleteCount(int count);
    // n * 3 / 4 in whole numbers: 4 give 3, 3 give 2, 1 gives none.
    static int FailerCount(int contestants) { return contestants * kFailersPerFour / 4; }

    LevelKind GetLevelKind() const override { return LevelKind::Regular; }

    const std::vector<eng::Ref<Gamer>>& allGamers() const { return allGamers_; }
    const std::vector<eng::Ref<Agent>>& allAgents() const { return allAgents_; }
    const std::vector<eng::Ref<Agent>>& targetList() const { return targetList_; }
    bool isTimerEnd() const { return isTimerEnd_; }
    int phaseCounter() const { return phaseCounter_; }
    int adCounter() const { return adCounter_; }

protected:
    void Awake() override;
    void Start() override;
    void onGamerTimeEnd() override;

private:
    void CollectContestants();
    void ChooseFailers();
    eng::Routine ActionRoutine(eng::Ref<Gamer> gamer);
    void Finish(Gamer& gamer);
    void Fail(Gamer& gamer);
    void CountKillForInterstitial();
    eng::Routine AdvertRoutine();
    void Win();

    void OnGameStart();
    void OnAgentBecomeTarget(Agent* agent);
    void OnAgentDeath(Agent* agent);
    void OnLevelCompleted(LevelCompleteInfo info);

    std::vector<eng::Ref<Gamer>> allGamers_;
    std::vector<eng::Ref<Agent>> allAgents_;
    std::vector<eng::Ref<Agent>> targetList_;
    bool isTimerEnd_ = false;
    int phaseCounter_ = 0;
    int adCounter_ = 0;
    bool completed_ = false;
};

}  // namespace vorn
