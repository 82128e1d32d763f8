#pragma once
// Base of the joints: holds this object's Rigidbody to `connectedBody`. The
// frames are taken from the poses when a body is connected, so the joint
// keeps the bodies as they stood then. Setting the body to null, disabling or
// destroying the joint frees the constraint.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace eng {

class PhysicsBackend;
class Rigidbody;
struct JointRecord;

// What the physics world builds for a joint; angles in degrees.
struct JointDesc {
    enum class Kind : uint8_t { Hinge, Fixed, ConeTwist };
    Kind kind = Kind::Fixed;
    bool useLimits = false;                  // hinge
    float lowLimit = 0, highLimit = 0;       // hinge angle, or cone-twist twist
    float swing1Limit = 0, swing2Limit = 0;  // cone twist: about the swing axis, and the third axis
};

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    // In this object's space.
    Vec3 anchor() const { return anchor_; }
    void SetAnchor(const Vec3& anchor);
    Vec3 axis() const { return axis_; }
    void SetAxis(const Vec3& axis);
    // True while a constraint holds the two bodies (both enabled, one dynamic).
    bool isConnected() const;

    virtual JointDesc Describe() const = 0;
    // The second frame axis in this object's space (cone twist swing axis).
    virtual Vec3 secondaryAxis() const { return Vec3(0, 1, 0); }

protected:
    Joint() = default;
    void OnEnable() override;
    void OnDisable() override;
    void LimitsChanged();

private:
    friend class PhysicsBackend;

    PhysicsBackend* backend_ = nullptr;
    JointRecord* record_ = nullptr;
    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0, 0, 0};
    Vec3 axis_{1, 0, 0};
};

}  // namespace eng
