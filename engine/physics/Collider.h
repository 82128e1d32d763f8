#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in
// physics while it is enabled on an active object. It belongs to the nearest
// Rigidbody on its object or an ancestor, and is static when there is none.
// Its tag and layer are the object's, read live.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/Bounds.h"

#include <cstdint>
#include <string>

namespace eng {

class PhysicsBackend;
class Rigidbody;
struct ColliderRecord;

// What a collider pairs with beyond the usual rules (the matrix is in PhysicsBackend.cpp).
enum class ContactFilter : uint8_t {
    Everything,
    // While its body is kinematic the collider pairs only with static trigger
    // volumes: the animated bones of a living character find finish lines and
    // sensors, but never each other nor the bodies lying around them, which
    // would keep every corpse awake. Once the body turns dynamic the usual rules apply.
    KinematicSensor,
};

// A collider's shape in its object's own space, before scale.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, end to end with both caps
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    ContactFilter contactFilter() const { return contactFilter_; }
    void SetContactFilter(ContactFilter filter);
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& center);

    int layer() const;
    const std::string& tag() const;
    // The body this collider moves with; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape, from the object's current pose.
    Bounds bounds() const;

    virtual ColliderShape shape() const = 0;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a size changes.
    void ShapeChanged();

private:
    friend class PhysicsBackend;

    PhysicsBackend* backend_ = nullptr;
    ColliderRecord* record_ = nullptr;
    bool isTrigger_ = false;
    ContactFilter contactFilter_ = ContactFilter::Everything;
    Vec3 center_{0, 0, 0};
};

}  // namespace eng
