#pragma once
// A polyline sampled by the fraction of its length, so a tween along it moves
// at constant speed however uneven the segments are.
#include "engine/math/Types.h"

#include <vector>

namespace eng {

class TweenPath {
public:
    explicit TweenPath(std::vector<Vec3> points);

    // 0 is the first point, 1 the last. Fractions outside [0, 1] (overshooting
    // curves) carry on along the first or last segment.
    Vec3 At(float fraction) const;
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

private:
    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // distance from the first point to each point
};

}  // namespace eng
