/*
 * Plays a pose function directly or a row of evenly spaced key poses made from one. Baking calls
 * the function once per key up front; sampling then only finds the two neighbouring keys and
 * blends them. A clip holds either a function or keys, and a single key means a still pose.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

// A zero or negative length becomes one millisecond, so length() is always positive.
Clip::Clip(float length, bool loop, PoseFn fn) : length_(std::max(length, 1e-3f)), loop_(loop), fn_(std::move(fn)) {}

Clip::Clip(float length, bool loop, std::shared_ptr<const std::vector<Pose>> keys)
    : length_(std::max(length, 1e-3f)), loop_(loop), keys_(std::move(keys)) {}

Clip Clip::Baked(float length, bool loop, const PoseFn& fn, int keys) {
    keys = std::max(keys, 2);
    auto poses = std::make_shared<std::vector<Pose>>(static_cast<size_t>(keys) + (loop ? 1 : 0));
    // A looped clip gets its first pose again at the end, so the wrap is seamless.
    const float span = static_cast<float>(loop ? keys : keys - 1);
    // A loop of 16 keys samples at i / 16 and stores 17 poses; a one-shot of 12 samples at i / 11,
    // so its last key is exactly the end.
    for (int i = 0; i < keys; ++i) fn(static_cast<float>(i) / span, (*poses)[static_cast<size_t>(i)]);
    if (loop) poses->back() = poses->front();
    return Clip(length, loop, std::move(poses));
}

Clip Clip::Still(float length, bool loop, const Pose& pose) {
    return Clip(length, loop, std::make_shared<const std::vector<Pose>>(1, pose));
}

void Clip::Sample(float normalizedTime, Pose& out) const {
    float t = normalizedTime;
    if (loop_) {
        // Subtracting the floor also wraps negative times: -0.25 becomes 0.75, and 1.0 becomes 0.
        t -= std::floor(t);
    } else {
        t = std::clamp(t, 0.0f, 1.0f);
    }
    if (fn_) {
        fn_(t, out);
        return;
    }
    const std::vector<Pose>& keys = *keys_;
    if (keys.size() == 1) {
        out = keys.front();
        return;
    }
    const float at = t * static_cast<float>(keys.size() - 1);
    // At t = 1 `at` is the last index; capping i one below it keeps keys[i + 1] in range and gives
    // a blend weight of 1.
    const size_t i = std::min(static_cast<size_t>(at), keys.size() - 2);
    Pose::Blend(keys[i], keys[i + 1], at - static_cast<float>(i), out);
}

}  // namespace eng
