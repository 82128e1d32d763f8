#pragma once
// Plays a character's named states on its skeleton. Every frame (in the
// animation stage, after routines and tweens, before LateUpdate) it advances the
// current state and any cross-fade by scaled time x speed and writes the bones'
// local rotations (and the hips' offset).
//
// Cross-fades: CrossFade(state, seconds) takes the fade in seconds of animator
// time (CrossFadeInFixedTime is the same call); CrossFadeNormalized(state, f)
// takes it as a fraction f of the current state's length, the way transitions
// measured in normalised time are. A cross-fade to the state already playing or
// being faded into does nothing; Play restarts it. During a fade the state being
// faded into is the current state (IsInState, normalizedTime).
//
// Variants: a state with several clips picks one by the float "variation"
// (rounded, wrapped to the variant count) when it is entered, so changing
// "variation" affects the next state entered, never the pose in progress.
//
// Exits: a state is left when a fade out of it completes, or at once by Play or
// by a fade that interrupts the fade out of it. Exit callbacks run once per exit,
// in the animation stage after the pose is written; they scale with speed like
// everything else here. A speed of 0 freezes the pose, fades and exits; a
// disabled animator leaves the bones as they are.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Skeleton;

class Animator final : public Component {
public:
    using ExitFn = std::function<void(Animator&)>;

    // The humanoid controller unless set; setting one restarts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController& controller() const;
    // The skeleton on this object or below unless set.
    void SetSkeleton(Skeleton* skeleton);
    Skeleton* skeleton() const;

    void Play(std::string_view state);
    void CrossFade(std::string_view state, float seconds);
    void CrossFadeInFixedTime(std::string_view state, float seconds) { CrossFade(state, seconds); }
    void CrossFadeNormalized(std::string_view state, float normalizedDuration);

    bool HasState(std::string_view state) const;
    bool IsInState(std::string_view state) const;
    const std::string& currentState() const;
    // The variant of the current state that is playing.
    int currentVariant() const { return current_.variant; }
    // 0 at the state's start, 1 at its end; a looped state keeps counting (2.5 =
    // halfway through its third loop).
    float normalizedTime() const { return current_.time; }
    bool isInTransition() const { return fading_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed);  // negative reads as 0

    // Parameters need no declaring; an unset one reads as 0 / false.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Runs `fn` each time the animator leaves `state`. Returns an id for RemoveStateExit.
    int OnStateExit(std::string state, ExitFn fn);
    void RemoveStateExit(int id);

    // One frame of `deltaTime` seconds; the animation stage calls it. Tests may too.
    void Evaluate(float deltaTime);
    // The last pose written to the skeleton.
    const Pose& pose() const { return output_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Playing {
        int state = -1;
        int variant = 0;
        const Clip* clip = nullptr;
        float time = 0;  // normalised
    };
    struct Parameter {
        std::string name;
        float value;
    };
    struct ExitHandler {
        int id;
        std::string state;
        ExitFn fn;
    };

    // Starts loading the state Evaluate reads (the lines up to the pose).
    void Prefetch() const;
    bool EnsureReady();
    Playing Enter(int state) const;
    void Jump(int state);
    void StartFade(int state, float seconds);
    float StateSpeed(const Playing& p) const;
    void AdvanceTime(Playing& p, float step) const;
    void Advance(float step);
    void CheckSwitches();
    void WritePose();
    void FireExits();
    const float* FindParameter(const std::vector<Parameter>& list, std::string_view name) const;
    static void SetParameter(std::vector<Parameter>& list, std::string_view name, float value);

    // What every frame reads and writes comes first and together (a crowd runs hundreds of animators a frame);
    // the scratch poses of a fade and the rarely used lists come last.
    std::shared_ptr<const AnimatorController> controller_;
    Ref<Skeleton> skeleton_;
    Playing current_, source_;
    bool fading_ = false;
    bool sourceFrozen_ = false;  // an interrupted fade: the source is the blend it had reached
    bool dirty_ = true;          // the pose must be written even if no time passes
    float fadeSeconds_ = 0, fadeElapsed_ = 0;
    float speed_ = 1;
    int firing_ = 0;
    int systemIndex_ = -1;
    std::vector<int> pendingExits_;
    Pose output_;
    Pose currentPose_, sourcePose_;
    std::vector<Parameter> floats_, bools_;
    std::vector<ExitHandler> exitHandlers_;
    int nextHandlerId_ = 1;
};

}  // namespace eng
