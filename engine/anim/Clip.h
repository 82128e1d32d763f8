#pragma once
// An animation clip: a pose as a function of normalised time (0 at the start,
// 1 at the end), a length in seconds and whether it loops. Clips written as
// functions are usually baked: sampled once into key poses and played back by
// blending neighbours, so playing one costs no trigonometry per frame.
#include "engine/anim/Pose.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Clip {
public:
    using PoseFn = std::function<void(float normalizedTime, Pose& out)>;

    // Evaluates `fn` on every sample (a pose function may be costly).
    Clip(float length, bool loop, PoseFn fn);
    // Bakes `fn` into `keys` poses evenly spread over the clip (the last key of a
    // looped clip is its first again).
    static Clip Baked(float length, bool loop, const PoseFn& fn, int keys = 16);
    // Holds one pose; `length` still times exits.
    static Clip Still(float length, bool loop, const Pose& pose);

    float length() const { return length_; }
    bool loop() const { return loop_; }
    // `normalizedTime` beyond [0, 1] wraps for a looped clip and clamps otherwise.
    void Sample(float normalizedTime, Pose& out) const;

private:
    Clip(float length, bool loop, std::shared_ptr<const std::vector<Pose>> keys);

    float length_;
    bool loop_;
    PoseFn fn_;
    std::shared_ptr<const std::vector<Pose>> keys_;
};

}  // namespace eng
