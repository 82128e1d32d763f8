#pragma once
// Tug of war from the guard's post. Two teams hold a rope over a gap; which team loses is drawn when the scene
// begins (the rope is turned half round for the other side, so the team authored as losing ends up on either side).
// Once play starts, the rope sways for a few seconds of random pulls and then drifts toward the winners until the
// losing team is dragged over the edge. Then the losers hang from their part of the rope as ragdolls and are the
// player's targets: a shot at the highlighted rope drops them all, or they are shot one by one; each dies on the
// ground or by the shot. The level is won when as many losers have died as the team has members. There is no
// timer: the level is lost only by the player's own hand, when a contestant who is no target (a winner) dies and
// the guards turn on the player. From that moment the losers' deaths win nothing.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/VornGamesManager.h"

#include <vector>

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace vorn {

class Gamer;

class GameManager_Rope_AsSoldier : public VornGamesManager {
public:
    static constexpr const char* kCompleteCountKey = "Complete_GameManager_Rope_AsSoldier";
    static constexpr const char* kPullState = "Pull";
    static constexpr float kPullFade = 0.2f;
    // The pull routine's waits, and the speeds (units per second along the rope) a random pull aims for.
    static constexpr float kMinWait = 1, kMaxWait = 2;
    static constexpr float kMinBalance = 1, kMaxBalance = 2;
    // The final drift toward the winners, and how fast the pull speed follows its aim (units per second squared).
    static constexpr float kDrift = 2;
    static constexpr float kBalanceAcceleration = 1;
    // A hanging loser's hands are held still on the rope by heavy drag.
    static constexpr float kHandDrag = 50, kHandAngularDrag = 300;
    // One of three sway phases pulls a second time.
    static constexpr int kSecondPullOneIn = 3;

    // The losing team's part of the rope, authored; weightless and kinematic until that team goes over the edge.
    std::vector<eng::Ref<eng::Rigidbody>> looserRopeBoneRBs;
    std::vector<eng::Ref<Gamer>> looserTeam;
    std::vector<eng::Ref<Gamer>> winnerTeam;
    // The rope with both teams on it (authored); it moves along its parent's x axis.
    eng::Ref<eng::Transform> ropeT;
    // 0 or 1, drawn when the scene begins.
    int winnerSide = 0;
    // The pull speed along the rope's axis that the rope is heading for, and the one it has (signed).
    float aimBalanceMag = 0;
    float balanceMag = 0;
    // The losing team has crossed the edge: the rope stops.
    bool isFinished = false;
    bool isGameStarted = false;
    // Losers that died in this level.
    int deathCount = 0;

    // Wins of this level, in the preference store.
    static int CompleteCount();
    static void SetCompleteCount(int count);

    LevelKind GetLevelKind() const override { return LevelKind::Regular; }

    // Puts the winners on `side` (0 or 1): the rope turned (0, side x 180, 0). The scene's begin step draws it.
    void SetWinnerSide(int side);
    // The rope was shot: every loser drops.
    void onRopeDestroyed();
    // Lets `gamer` go of the rope: solid again, the hands freed, out from under the rope.
    void Fall(Gamer& gamer);
    // Whether `gamer` is one of the losing team.
    bool IsLooser(const Gamer* gamer) const;
    // An innocent died and the guards have turned on the player: the level can only be lost now.
    bool playerTargeted() const { return playerTargeted_; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void OnGameStart();
    void OnRopeTeamFailed();
    void OnGamerDeath(Gamer* gamer);
    void OnPlayerBecomeTarget() { playerTargeted_ = true; }
    void OnLevelCompleted(LevelCompleteInfo info);

    eng::Routine PullRoutine();
    void ChangeBalance();
    void CrossFadeTeams();
    void Hang(Gamer& gamer);

    bool completed_ = false;
    bool playerTargeted_ = false;
};

}  // namespace vorn
