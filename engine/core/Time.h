#pragma once
// Game time. Scaled time drives play; unscaled time drives things that must run
// while the game is slowed or frozen. Inside FixedUpdate, deltaTime is the step.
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
    static int64_t frameCount();
    static bool inFixedStep();

    // The frame loop's side: advance one frame by a real delta (capped) and
    // return how many physics steps it owes.
    static int BeginFrame(float realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace eng
