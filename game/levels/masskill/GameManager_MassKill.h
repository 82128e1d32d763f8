#pragma once
// The machine-gun bonus level. There is no start menu and no rule to watch: a moment after the scene begins play
// starts by itself, and a moment later every contestant becomes a target at once and runs for the finish line at
// the far end of the field while the player mows down what it can in a 20 s countdown. Whoever reaches the line
// escapes (and is marked safe). The level always ends as a success: once nobody is left in play (every contestant
// dead or escaped) or when the countdown runs out.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/VornGamesManager.h"

#include <vector>

namespace vorn {

class Gamer;

class GameManager_MassKill : public VornGamesManager {
public:
    static constexpr const char* kCompleteCountKey = "Complete_GameManager_MassKill";
    static constexpr const char* kActionText = "KILL THEM ALL!";
    // The contestants are gathered, then play starts; the hunt follows once the player has had a look.
    static constexpr double kCollectSeconds = 0.5;
    static constexpr double kStartSeconds = 1.5;
    static constexpr int kBonusLevelTime = 20;
    // The runners head for this line across the field; the scene puts its finish trigger there.
    static constexpr float kFinishZ = 45;
    // Each runner drifts up to this far sideways on its way, so the crowd does not run in ruled lanes.
    static constexpr float kMaxSideStep = 1;
    // Not everyone sets off in the same frame.
    static constexpr float kMinStartLag = 0.1f, kMaxStartLag = 1;

    // Successful plays of this level, in the preference store; only this controller writes it.
    static int CompleteCount();

    LevelKind GetLevelKind() const override { return LevelKind::Bonus; }

    // The contestants still in play, in the order they were collected.
    const std::vector<eng::Ref<Gamer>>& activeGamers() const { return activeGamers_; }
    // Targets killed in this level; the HUD keeps its own score.
    int killCount() const { return killCount_; }
    bool completed() const { return completed_; }

    // Where a runner standing at `from` is sent: straight down the field to the finish line, `sideStep` aside.
    static eng::Vec3 RunTarget(const eng::Vec3& from, float sideStep) { return {from.x + sideStep, 0, kFinishZ}; }

protected:
    void Awake() override;
    void Start() override;
    void onBonusLevelTimeEnd() override;

private:
    static void SetCompleteCount(int count);

    eng::Routine StartGame();
    void CollectGamers();
    void Hunt();
    // True when `gamer` was in the list and is not any more.
    bool Remove(const Gamer* gamer);
    void CompleteIfNobodyLeft();

    void OnGamerTriggerGreenLine(Gamer* gamer);
    void OnGamerDeath(Gamer* gamer);
    void OnLevelCompleted(LevelCompleteInfo info);

    std::vector<eng::Ref<Gamer>> activeGamers_;
    int killCount_ = 0;
    bool completed_ = false;
};

}  // namespace vorn
