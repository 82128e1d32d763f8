/*
 * Holds a swing axis with twist and swing limits in degrees, and reports changes through
 * LimitsChanged. Describe copies only the limits; the swing axis reaches callers through
 * secondaryAxis().
 */
#include "engine/physics/CharacterJoint.h"

namespace eng {

void CharacterJoint::SetSwingAxis(const Vec3& axis) {
    swingAxis_ = axis;
    LimitsChanged();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    lowTwist_ = lowDegrees;
    highTwist_ = highDegrees;
    LimitsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    swing1_ = swing1Degrees;
    swing2_ = swing2Degrees;
    LimitsChanged();
}

JointDesc CharacterJoint::Describe() const {
    JointDesc s;
    s.kind = JointDesc::Kind::ConeTwist;
    s.lowLimit = lowTwist_;
    s.highLimit = highTwist_;
    s.swing1Limit = swing1_;
    s.swing2Limit = swing2_;
    return s;
}

}  // namespace eng
