/*
 * Describes a joint that needs nothing beyond its kind, Fixed.
 */
#include "engine/physics/FixedJoint.h"

namespace eng {

JointDesc FixedJoint::Describe() const {
    JointDesc s;
    s.kind = JointDesc::Kind::Fixed;
    return s;
}

}  // namespace eng
