#pragma once
// The AI contestant. The level decides who breaks the rules; the contestant carries out the movement (runs on
// green, freezes on red, runs away when told), shows by its outline whether it is a target (red) or safe
// (green), celebrates or cries, and reports its death and its arrival at the finish line on the bus.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"
#include "engine/math/Types.h"
#include "game/characters/Agent.h"
#include "game/core/LightState.h"
#include "game/core/Team.h"

namespace eng {
class GameObject;
class NavMeshAgent;
class Outline;
}  // namespace eng

namespace vorn {

class Gamer : public Agent {
public:
    static constexpr int kMaxID = 455;
    static constexpr float kMinProLevel = 0.7f, kMaxProLevel = 1.4f;
    // How far a contestant running away may roam from the field's centre, metres along x and z.
    static constexpr float kRunAwayExtent = 20;
    static constexpr float kMinReplanSeconds = 2, kMaxReplanSeconds = 5;
    static constexpr float kArrivedSqrDistance = 0.010000001f;
    static constexpr float kTargetAlpha = 0.9f;
    static constexpr float kOutlineWidth = 2;

    // Where the doll stands: contestants run toward its line on green. The doll writes it when it is created.
    static eng::Static<eng::Vec3> DollPos;

    // The two looks; one is kept at creation, the other destroyed. A contestant with only one keeps it.
    eng::Ref<eng::GameObject> mainChar;
    eng::Ref<eng::GameObject> iosChar;
    // The light phase in which this contestant is caught moving; -1 never.
    int failPhase = -1;
    // Read and written by the glass bridge; the contestant never changes it.
    int currentPhase = 0;
    // Finished: reached the line, carved its cookie, ...
    bool isCompleted = false;
    // The glass panel it stands on (a Glass).
    eng::Ref<eng::Component> currentGlass;

    float proLevel() const { return proLevel_; }
    int gamePhase() const { return gamePhase_; }
    bool stopped() const { return stop_; }
    eng::NavMeshAgent* navAgent() const;
    eng::Outline* outline() const;

    void BecomeTarget() override;
    // Marks the contestant safe.
    void UnTarget();
    void Stop() override;
    void RunAway() override;
    // The finish trigger calls this for every one of the contestant's colliders that enters it.
    void OnGreenLine();
    // Runs to `pos` at once, and again after `lag` seconds with the running animation.
    void RunToPos(const eng::Vec3& pos, float lag);
    void PlayMarbleAnim();
    void Happy();
    void Cry();
    void Sad();
    void Idle();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDeath() override;

private:
    void ChooseLook();
    void RemoveEvents();

    void OnLightStateChanged(LightState lightState);
    void OnRedLightPrepare();
    void OnGamePhaseChanged(int phase);
    void OnTimerEnd(Team team);
    void OnMarbleGameStart();
    void OnJumpScene();
    void OnAgentDeath(Agent* agent);

    eng::Routine RunningRoutine();
    eng::Routine StoppingRoutine();
    eng::Routine RunAwayRoutine();
    eng::Routine RelaxRoutine();
    eng::Routine CrouchRoutine();
    eng::Routine RunToPosRoutine(eng::Vec3 pos, float lag);

    void PickRunAwayDestination();
    void SetOutline(const eng::Color& color);
    void CrossFade(std::string_view state, float seconds);
    void SetVariation(int maxInclusive);

    // The light cycle's events, which a contestant leaves when it becomes the target or crosses the line.
    eng::Subscriptions lightCycle_;
    float proLevel_ = 1;
    bool stop_ = false;
    int gamePhase_ = 0;
    eng::Ref<eng::NavMeshAgent> navAgent_;
    eng::Ref<eng::Outline> outline_;
    eng::RoutineHandle runRoutine_;
    eng::RoutineHandle stopRoutine_;
    eng::RoutineHandle runAwayRoutine_;
    eng::Vec3 runAwayDestination_{0.0f};
    double runAwayPickedAt_ = 0;
    float runAwayInterval_ = 0;
};

}  // namespace vorn
