#pragma once
// The glass bridge from the guard's side. Contestants cross a bridge of rows of two panels, one tempered and one
// false, jumping from row to row one after another. A contestant that lands on a false panel becomes the target
// and the whole bridge waits: the player has 10 s to shoot the false panel from under it (or the contestant).
// A tempered panel shot loses at once. The level is won when the last contestant of the line lands on the far
// side, or when no contestant is left.
//
// Releasing: the first contestant goes 1 s after the start; after that the contestant at the head of the line
// releases the next one for every row it crosses. Each contestant's jumps run as routines on the contestant
// itself, so a jump under way when the level ends still lands; its death ends them. The contestants live under
// the controller, so the controller outlives every routine it starts on them.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/VornGamesManager.h"

#include <string_view>
#include <vector>

namespace eng {
class Transform;
}

namespace vorn {

class Agent;
class Gamer;
class Glass;
class GlassGroup;

class GameManager_Jump_AsSoldier : public VornGamesManager {
public:
    static constexpr const char* kCompleteCountKey = "Complete_GameManager_Jump_AsSoldier";
    static constexpr float kSniperFovRatio = 0.25f;
    static constexpr int kPlayerTime = 10;
    static constexpr double kFirstReleaseDelay = 1;
    // Rests, times the remote JUMP_GAMER_SPEED (larger is slower): before each jump, and before the end jump.
    static constexpr double kRestSeconds = 0.8, kEndRestSeconds = 0.5;
    static constexpr double kInterstitialWait = 0.8;
    static constexpr double kTakeOffDelay = 0.1, kDanceDelay = 0.5;
    static constexpr float kFade = 0.2f;
    // Metres per second walking up from the queue.
    static constexpr float kWalkSpeed = 4;
    // The flight: aimed this high above the landing at take-off, the lift sinking at 6 m/s, flown at 8 m/s plus
    // an easing of the rest; landed within 0.1 m of the spot, not above it.
    static constexpr float kLift = 4, kLiftSink = 6, kFlightSpeed = 8;
    static constexpr float kLandSqrDistance = 0.010000001f;
    // The far side's landing spots: endPos plus up to 1 m either side and up to 2 m further on.
    static constexpr float kEndSpreadX = 1, kEndSpreadZ = 2;

    // The landing spot on the far side (world position, authored).
    eng::Vec3 endPos{0.0f};
    // Contestants in line order; one leaves when it fails or dies, not when it arrives.
    std::vector<eng::Ref<Gamer>> activeGamersList;
    std::vector<eng::Ref<Gamer>> gamersArray;
    std::vector<eng::Ref<GlassGroup>> glassGroups;
    eng::Ref<eng::Transform> mT;
    // The contestant standing on a false panel, if any.
    eng::Ref<Gamer> failedGamer;
    bool isLevelCompleted = false;
    // The next contestant of gamersArray to release.
    int gamerIndex = 0;
    // Contestants that landed on a false panel.
    int failedGamerCounter = 0;

    // Wins of this level, in the preference store.
    static int CompleteCount();
    static void SetCompleteCount(int count);

    LevelKind GetLevelKind() const override { return LevelKind::Regular; }

    // Starts the jumps of the next contestant of the line, if any is left.
    void NextGamer();
    // The bridge waits while a contestant stands on a false panel alive.
    bool BridgeBlocked() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnGameStart();
    void OnAgentDeath(Agent* agent);
    void OnLevelCompleted(LevelCompleteInfo info);

    eng::Routine FirstRelease();
    eng::Routine JumpRoutine(eng::Ref<Gamer> gamer);
    eng::Routine WalkUp(eng::Ref<Gamer> gamer);
    eng::Routine Flight(eng::Ref<Gamer> gamer, eng::Vec3 aimPoint);
    eng::Routine OnFalseLanding(eng::Ref<Gamer> gamer);
    eng::Routine OnTemperedLanding(eng::Ref<Gamer> gamer);
    eng::Routine EndJump(eng::Ref<Gamer> gamer);

    bool IsHead(const Gamer* gamer) const;
    double Rest(double seconds) const;
    static void CrossFade(Gamer& gamer, std::string_view state);
    static Glass* StandingOn(const Gamer& gamer);
    void Forget(const Gamer* gamer);
};

}  // namespace vorn
