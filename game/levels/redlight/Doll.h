#pragma once
// The giant doll of red light, green light. It sings while the contestants may run (green) and turns to watch
// them (red); every contestant caught gets a laser from one of its eyes to the head until it is shot, and the
// doll waits for the field to be clear of targets before it turns away again. Each round is a little faster.
//
// Doll_Android overrides the cycle with a head that really turns and a song that sets the length of green.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"
#include "engine/math/Types.h"
#include "game/core/LevelCompleteInfo.h"
#include "game/core/LightState.h"
#include "game/core/Team.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace eng

namespace vorn {

class Gamer;

class Doll : public eng::Component {
public:
    static constexpr float kMinPhaseFactor = 1, kMaxPhaseFactor = 2;
    static constexpr float kPhaseGrowth = 1.08f;
    // onRedLightPrepare comes this long before red, so the runners have time to stop.
    static constexpr float kPrepareSeconds = 0.3f;
    static constexpr float kStartSeconds = 0.2f;     // after play starts, before the first phase
    static constexpr float kBeforeGreenSeconds = 0.5f;
    static constexpr float kGreenSeconds = 4;        // the plain doll's green at phase factor 1
    static constexpr float kRedSettleSeconds = 0.2f;  // red shows before anything waits on the targets
    static constexpr float kClearedSeconds = 1.5f;    // the field is clear: a breath before the next round

    // Where the doll stands; the contestants run toward it. Written when the doll is created.
    static eng::Static<eng::Vec3> Pos;

    eng::AudioClipPtr mechanicSound;
    eng::Ref<eng::AudioSource> fxSource;
    // The prefab drawn from an eye to a caught contestant's head: an object with a LineRenderer.
    std::string laserPrefab;
    eng::Ref<eng::GameObject> laserParent;  // where the lasers are spawned; the scene root when unset
    std::vector<eng::Ref<eng::Transform>> eyes;
    eng::Ref<eng::GameObject> warningFX;  // shown while the light is red

    float phaseFactor() const { return phaseFactor_; }
    int phase() const { return phase_; }
    const std::vector<eng::Ref<Gamer>>& catchList() const { return catchList_; }
    bool cycling() const { return static_cast<bool>(cycle_) && !cycleStopped_; }
    // The lasers drawn now, one per caught contestant still alive.
    int laserCount() const;

protected:
    void Awake() override;

    // The light cycle, started when play starts.
    virtual eng::Routine TimerCR();

    // Shared steps of the cycle.
    void BeginCycle();
    void SetWarning(bool shown);
    void PlayMechanicSound();
    void NextPhase();
    bool CatchListEmpty() const { return catchList_.empty(); }
    // One frame of green: adds the frame time, announces red's preparation the first time fewer than
    // kPrepareSeconds remain (true on that frame) and the turn point.
    bool AdvanceTurn(float& elapsed, float turnTime, bool& prepared);

private:
    void OnGameStart();
    void OnGamerBecomeTarget(Gamer* gamer);
    void OnGamerDeath(Gamer* gamer);
    void OnLevelCompleted(LevelCompleteInfo info);
    void OnTimerEnd(Team team);

    void StartLaser(Gamer& gamer);
    eng::Routine LaserRoutine(eng::Ref<Gamer> gamer, eng::Ref<eng::LineRenderer> line, eng::Ref<eng::Transform> eye);
    void RemoveFromCatchList(const Gamer* gamer);

    std::vector<eng::Ref<Gamer>> catchList_;
    std::vector<eng::Ref<eng::GameObject>> lasers_;
    float phaseFactor_ = 1;
    int phase_ = 0;
    eng::RoutineHandle cycle_;
    bool cycleStopped_ = false;
    bool levelCompleted_ = false;
};

}  // namespace vorn
