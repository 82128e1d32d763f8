/*
 * Keeps one process-wide clock state that the frame loop advances. BeginFrame moves the clocks and
 * says how many fixed steps are owed; each step is then bracketed by BeginFixedStep and
 * EndFixedStep, which switch deltaTime and time to their fixed values.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {
namespace {

struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    float realDelta = 0;
    double realTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    // Scaled time not yet used up by fixed steps.
    double accumulator = 0;
    float scale = 1;
    int64_t frame = 0;
    bool inFixed = false;
};

TimeState& state() {
    static TimeState s;
    return s;
}

// Absorbs float noise so 0.02 + 0.02 + ... does not miss a step by a hair.
constexpr double kStepEpsilon = 1e-6;

}  // namespace

float Time::deltaTime() { return state().inFixed ? kFixedDeltaTime : state().delta; }
float Time::unscaledDeltaTime() { return state().unscaledDelta; }
// In a fixed step this is the step's own clock, which advances by exactly one step at a time.
double Time::time() { return state().inFixed ? state().fixedTime : state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
float Time::timeScale() { return state().scale; }
void Time::SetTimeScale(float scale) { state().scale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return state().frame; }
float Time::realDeltaTime() { return state().realDelta; }
double Time::realTime() { return state().realTime; }
bool Time::inFixedStep() { return state().inFixed; }

int Time::BeginFrame(float realDelta) {
    TimeState& s = state();
    // The cap limits the catch-up after a hitch: at scale 1, a 2 second stall counts as a third of
    // a second and owes 16 steps.
    s.realDelta = std::clamp(realDelta, 0.0f, kMaximumDeltaTime);
    s.realTime += s.realDelta;
    s.unscaledDelta = s.realDelta;
    s.delta = s.unscaledDelta * s.scale;
    s.unscaledTime += s.unscaledDelta;
    s.time += s.delta;
    ++s.frame;
    s.accumulator += s.delta;
    // A delta of 0.05 at scale 1 owes 2 steps and carries 0.01 over; another 0.05 then makes 0.06
    // and owes 3.
    int steps = static_cast<int>((s.accumulator + kStepEpsilon) / kFixedDeltaTime);
    // The epsilon can grant a step slightly early, which would leave a tiny negative remainder.
    s.accumulator = std::max(0.0, s.accumulator - steps * static_cast<double>(kFixedDeltaTime));
    return steps;
}

void Time::BeginSuspendedFrame(float realDelta) {
    TimeState& s = state();
    s.realDelta = std::clamp(realDelta, 0.0f, kMaximumDeltaTime);
    s.realTime += s.realDelta;
    // The accumulator is left alone, so no physics steps build up during the suspension.
    s.unscaledDelta = 0;
    s.delta = 0;
    ++s.frame;
}

void Time::BeginFixedStep() {
    state().inFixed = true;
    state().fixedTime += kFixedDeltaTime;
}

void Time::EndFixedStep() { state().inFixed = false; }

void Time::Reset() { state() = TimeState{}; }

}  // namespace eng
