#pragma once
// Holds the two bodies rigidly together.
#include "engine/physics/Joint.h"

namespace eng {

class FixedJoint final : public Joint {
public:
    JointDesc Describe() const override;
};

}  // namespace eng
