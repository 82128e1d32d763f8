/*
 * Keeps keyframes sorted by time and samples between them with cubic Hermite interpolation. The
 * constructor and AddKey both maintain that order, which the binary search in Evaluate and the
 * start and end lookups rely on. The factory functions shape two-key curves through their values
 * and tangents.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a step there.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (t <= keys_.front().time) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // The first key later than t; the end checks above guarantee that it exists and has a key
    // before it.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t, 0.0f}, EarlierThan);
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    float dt = k1.time - k0.time;  // > 0: k0.time <= t < k1.time
    float s = (t - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt rescales them to the 0..1 segment. EaseInOut(0,
    // 0, 2, 10) at t = 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }

float AnimationCurve::EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

float AnimationCurve::Duration() const { return EndTime() - StartTime(); }

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value}, {t1, value}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both keys at one time: a step, which has no slope.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

}  // namespace eng
