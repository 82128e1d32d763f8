#pragma once
// Red light, green light from the guard's side. The doll runs the light; at every red this controller picks a
// few contestants as rule-breakers and gives the player a countdown to shoot them all. When the contestants'
// own time (green only) is over, everyone still on the field is a target. The level is won once the field is
// empty, each contestant having either crossed the line or been shot; it is lost through the guards, who shoot
// the player after an innocent is hit or the player's time runs out.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/LightState.h"
#include "game/core/VornGamesManager.h"

#include <vector>

namespace vorn {

class Agent;
class Gamer;

class GameManager_RedGreenLight_AsSoldier : public VornGamesManager {
public:
    static constexpr const char* kCompleteCountKey = "Complete_RedGreenLight_AsSoldier";
    static constexpr float kSniperFovRatio = 0.2f;
    static constexpr int kGamerTime = 50;
    static constexpr int kMinPlayerTime = 18, kMaxPlayerTime = 50;
    static constexpr int kMinTargetsPerRed = 2, kMaxTargetsPerRed = 4;
    static constexpr double kInterstitialDelay = 0.2;
    static constexpr const char* kTimeRemainedEvent = "TimeRemainedAfterShoot";

    // Successful plays of this level, in the preference store.
    static int CompleteCount();
    static void SetCompleteCount(int count);

    // The player's time at red: the remote base less a little for every completion, kept within 18..50 s.
    static int PlayerTimeFor(int completeCount);
    // 1 in this many new targets runs away (when running away is on and the level was won before).
    static float RunAwayOdds(int completeCount);

    LevelKind GetLevelKind() const override { return LevelKind::Regular; }

    const std::vector<eng::Ref<Agent>>& catchList() const { return catchList_; }
    const std::vector<eng::Ref<Agent>>& gamersList() const { return gamersList_; }
    const std::vector<eng::Ref<Agent>>& targetablesList() const { return targetablesList_; }
    int phaseCounter() const { return phaseCounter_; }
    int adCounter() const { return adCounter_; }

protected:
    void Awake() override;
    void Start() override;
    void onGamerTimeEnd() override;

private:
    void CollectContestants();
    void PickTargets();
    void CountPhaseForInterstitial();
    eng::Routine ShowInterstitialSoon();
    void Complete();

    void OnLightStateChanged(LightState lightState);
    void OnBeforeGreenLight();
    void OnAgentBecomeTarget(Agent* agent);
    void OnGamerDeath(Gamer* gamer);
    void OnGamerWin(Gamer* gamer);
    void OnLevelCompleted(LevelCompleteInfo info);

    std::vector<eng::Ref<Agent>> catchList_;
    std::vector<eng::Ref<Agent>> gamersList_;
    std::vector<eng::Ref<Agent>> targetablesList_;
    int phaseCounter_ = 0;
    int adCounter_ = 0;
    bool completed_ = false;
};

}  // namespace vorn
