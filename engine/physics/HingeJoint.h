#pragma once
// Turns about `axis` through the anchor, optionally within limits.
#include "engine/physics/Joint.h"

namespace eng {

class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    // Degrees about the axis from the pose at connection.
    float minLimit() const { return min_; }
    float maxLimit() const { return max_; }
    void SetLimits(float minDegrees, float maxDegrees);

    JointDesc Describe() const override;

private:
    bool useLimits_ = false;
    float min_ = 0, max_ = 0;
};

}  // namespace eng
