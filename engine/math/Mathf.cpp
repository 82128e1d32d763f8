#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace eng::Mathf {

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// std::lerp gives a and b exactly at t = 0 and 1, and a exactly when a == b (the weighted form drifts off a
// there, so an easing that lerps toward its own value never lands).
float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }

float InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    float r = std::fmod(t, length);  // exact, unlike t - floor(t / length) * length
    if (r < 0.0f) {
        r += length;
    }
    // A tiny negative t rounds up to length itself; -0 must read as 0.
    if (r >= length || r == 0.0f) {
        return 0.0f;
    }
    return r;
}

float PingPong(float t, float length) {
    float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, Epsilon * 8.0f);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return LerpUnclamped(from, to, t);
}

}  // namespace eng::Mathf
