#pragma once
// A body the physics world moves (dynamic) or that follows its transform
// (kinematic). Its colliders are those on its object and on descendants that
// have no Rigidbody of their own. Settings may be made before the body is
// enabled; forces on a kinematic or disabled body do nothing.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <cstdint>

namespace eng {

class PhysicsBackend;
struct BodyRecord;

enum class ForceMode : uint8_t {
    Force,           // newtons, spread over the next step
    Acceleration,    // like Force, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Axes a body may not move or turn along (bit flags).
struct RigidbodyConstraints {
    static constexpr uint8_t kNone = 0;
    static constexpr uint8_t kFreezePositionX = 1, kFreezePositionY = 2, kFreezePositionZ = 4;
    static constexpr uint8_t kFreezeRotationX = 8, kFreezeRotationY = 16, kFreezeRotationZ = 32;
    static constexpr uint8_t kFreezePosition = 7, kFreezeRotation = 56, kFreezeAll = 63;
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    uint8_t constraints() const { return constraints_; }
    void SetConstraints(uint8_t constraints);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::kFreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 worldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre` that falls off linearly from full strength at
    // the centre to nothing at `radius` (no fall-off for a radius of 0). The
    // direction is taken from a centre lowered by `upwardsModifier`, which lifts.
    void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsBackend;

    void SettingsChanged();
    bool Dynamic() const { return record_ != nullptr && !isKinematic_; }

    PhysicsBackend* backend_ = nullptr;
    BodyRecord* record_ = nullptr;
    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    uint8_t constraints_ = RigidbodyConstraints::kNone;
    Vec3 velocity_{0, 0, 0};  // kept until the body exists
    Vec3 angularVelocity_{0, 0, 0};
};

}  // namespace eng
