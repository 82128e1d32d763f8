/*
 * Turns time into eased progress, one formula per curve. Evaluate settles both ends first, then
 * picks the branch. An Out curve with an In partner is that curve run backwards, 1 - f(1 - t), and
 * the InOut curves join two halves that meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

float Cube(float x) { return x * x * x; }

// Four parabolic hops that shrink towards the end.
float BounceOut(float t) {
    // k is d squared, so the first parabola reaches 1 at t = 1 / d, about 0.364.
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        // Centres t on the hop, whose ends are then 0.5 / d away: k * t * t is 0.25 there, and
        // 0.75 more makes 1, so the hops join without a jump.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Dips below zero before rising: with s = 1.70158 the lowest value is about -0.1, near t = 0.42.
float BackIn(float t, float s) { return (s + 1) * Cube(t) - s * t * t; }

float BackInOut(float t, float s) {
    // The usual widening so the two halves together swing about as far as one.
    const float w = s * 1.525f;
    const float u = 2 * t;
    if (u < 1) return u * u * ((w + 1) * u - w) / 2;
    // v runs from -1 to 0; at -1 the result is (-1 + 2) / 2 = 0.5, where the first half ended.
    const float v = u - 2;
    return (v * v * ((w + 1) * v + w) + 2) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    // Some formulas miss their ends: InExpo at 0 would give 1 / 1024.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float r = 1 - t;  // time left, for the Out curves
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - r * r;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * r * r;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1 - Cube(r);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * Cube(t) : 1 - 4 * Cube(r);
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return (1 - std::cos(t * 2 * kHalfPi)) / 2;
        case Ease::InBack:
            return BackIn(t, overshoot);
        case Ease::OutBack:
            return 1 - BackIn(r, overshoot);
        case Ease::InOutBack:
            return BackInOut(t, overshoot);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
    }
    // Reached only by a value that is not a listed enumerator, which then eases linearly.
    return t;
}

}  // namespace eng
