#pragma once
// Game time. Scaled time drives play; unscaled time drives things that must run
// while the game is slowed or frozen. Inside FixedUpdate, deltaTime is the step.
// Real time goes on in suspended frames too (an advert in front of the game),
// where game time, scaled and unscaled, stands still.
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time();              // scaled seconds since the world started
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    // Every frame counts, suspended or not.
    static int64_t frameCount();
    // This frame's capped real delta, and their sum: they advance in suspended frames as well.
    static float realDeltaTime();
    static double realTime();
    static bool inFixedStep();

    // The frame loop's side: advance one frame by a real delta (capped) and
    // return how many physics steps it owes.
    static int BeginFrame(float realDelta);
    // A frame in which no game time passes: both deltas are 0, only real time moves.
    static void BeginSuspendedFrame(float realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace eng
