/*
 * Keeps an angle range and its switch, reporting changes through LimitsChanged. Describe copies
 * the range even while `useLimits_` is false.
 */
#include "engine/physics/HingeJoint.h"

namespace eng {

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    LimitsChanged();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    min_ = minDegrees;
    max_ = maxDegrees;
    LimitsChanged();
}

JointDesc HingeJoint::Describe() const {
    JointDesc s;
    s.kind = JointDesc::Kind::Hinge;
    s.useLimits = useLimits_;
    s.lowLimit = min_;
    s.highLimit = max_;
    return s;
}

}  // namespace eng
