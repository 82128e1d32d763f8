#pragma once
// A ragdoll limb joint (cone twist): twists about `axis` between the twist
// limits and swings within a cone given by the two swing limits.
#include "engine/physics/Joint.h"

namespace eng {

class CharacterJoint final : public Joint {
public:
    Vec3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vec3& axis);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);

    JointDesc Describe() const override;
    Vec3 secondaryAxis() const override { return swingAxis_; }

private:
    Vec3 swingAxis_{0, 1, 0};
    float lowTwist_ = -20, highTwist_ = 70;
    float swing1_ = 40, swing2_ = 40;
};

}  // namespace eng
