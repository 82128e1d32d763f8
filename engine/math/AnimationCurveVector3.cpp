/*
 * Samples three independent curves at the same time, so an axis whose keys end early holds its
 * last value while the others continue.
 */
#include "engine/math/AnimationCurveVector3.h"

#include <algorithm>
#include <utility>

namespace eng {

AnimationCurveVector3::AnimationCurveVector3(AnimationCurve cx, AnimationCurve cy, AnimationCurve cz)
    : x(std::move(cx)), y(std::move(cy)), z(std::move(cz)) {}

Vec3 AnimationCurveVector3::Evaluate(float t) const { return Vec3(x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)); }

float AnimationCurveVector3::Duration() const { return std::max({x.Duration(), y.Duration(), z.Duration()}); }

}  // namespace eng
