#pragma once
// A float curve through keyframes, evaluated with cubic Hermite segments.
#include <vector>

namespace eng {

struct Keyframe {
    float time;
    float value;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time

    // Inserts in time order; a key already at that time is replaced. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return keys_; }

    // Clamped to the first/last value outside the keys; 0 with no keys.
    float Evaluate(float t) const;

    float StartTime() const;
    float EndTime() const;
    float Duration() const;

    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);    // tangents = slope
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // flat tangents

private:
    std::vector<Keyframe> keys_;
};

}  // namespace eng
