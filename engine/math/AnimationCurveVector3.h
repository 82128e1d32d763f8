#pragma once
// One curve per axis, for positions and scales animated over time.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

namespace eng {

class AnimationCurveVector3 {
public:
    AnimationCurveVector3() = default;
    AnimationCurveVector3(AnimationCurve cx, AnimationCurve cy, AnimationCurve cz);

    Vec3 Evaluate(float t) const;
    float Duration() const;  // the longest of the three

    AnimationCurve x;
    AnimationCurve y;
    AnimationCurve z;
};

}  // namespace eng
