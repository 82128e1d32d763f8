/*
 * Keeps a body's settings and carries them, along with velocities and forces, to its Bullet body.
 * Setters store the value first and then tell the backend if one is attached, so a setting made
 * earlier is still there when OnEnable applies it. Velocities live in the members while record_ is
 * null and in the Bullet body after that. The force methods return early unless Dynamic() holds,
 * sync the collider structure, act on the body and wake it. Nothing here assigns backend_ or
 * record_: they are only tested, and PhysicsBackend reaches them as a friend.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace eng {

// The backend was handed a reference to this object, so a body destroyed while still attached must
// be taken out first.
Rigidbody::~Rigidbody() {
    if (backend_ != nullptr) backend_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsBackend& backend = PhysicsWorld::Of(gameObject().scene()).backend();
    backend.AddBody(*this);
    backend.ApplyBodySettings(*this);
}

void Rigidbody::OnDisable() {
    if (backend_ != nullptr) backend_->RemoveBody(*this);
}

// Gravity, drag and constraints pass through here; mass and the kinematic flag go to BodyChanged
// instead.
void Rigidbody::SettingsChanged() {
    if (backend_ != nullptr) backend_->ApplyBodySettings(*this);
}

void Rigidbody::SetMass(float mass) {
    // Bullet takes a mass of 0 to mean a static body, so zero and negative masses become 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (backend_ != nullptr) backend_->BodyChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (backend_ != nullptr) backend_->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::max(angularDrag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetConstraints(uint8_t constraints) {
    // Bits beyond the six axis flags are dropped: 255 is stored as 63.
    constraints_ = constraints & RigidbodyConstraints::kFreezeAll;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Position flags survive both ways: 2 (position Y) becomes 2 | 56 = 58 when frozen and 2 again
    // when released. Releasing also clears rotation axes that were frozen one by one.
    SetConstraints(freeze ? (constraints_ | RigidbodyConstraints::kFreezeRotation)
                          : (constraints_ & ~RigidbodyConstraints::kFreezeRotation));
}

Vec3 Rigidbody::velocity() const { return record_ ? FromBullet(record_->body->getLinearVelocity()) : velocity_; }

// Once the body exists, a kinematic one ignores the call; before that the value is stored whatever
// the kind.
void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (record_ == nullptr) {
        velocity_ = velocity;
    } else if (!isKinematic_) {
        record_->body->setLinearVelocity(ToBullet(velocity));
        // Setting a velocity does not wake a Bullet body, and a sleeping one would stay where it
        // is.
        record_->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return record_ ? FromBullet(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (record_ == nullptr) {
        angularVelocity_ = velocity;
    } else if (!isKinematic_) {
        record_->body->setAngularVelocity(ToBullet(velocity));
        record_->body->activate(true);
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (record_ == nullptr) return transform().position();
    backend_->SyncStructure();  // a collider added this frame moves the centre
    backend_->Refresh(*record_);
    return FromBullet(record_->body->getCenterOfMassPosition());
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Dynamic()) return;
    backend_->SyncStructure();  // so the mass and shape are the current ones
    btRigidBody& b = *record_->body;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: 3 m/s² on 2 kg is sent
            // as 6 N and comes out as 3 m/s² again.
            b.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity does not apply the linear factor as the force and impulse calls
            // do, so it is multiplied in here; an axis with factor 0 gains no speed.
            b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (!Dynamic()) return;
    backend_->SyncStructure();
    btRigidBody& b = *record_->body;
    // Bullet wants the offset from the centre of mass, not a world point. It is taken after
    // SyncStructure because new colliders can move that centre.
    const btVector3 arm = ToBullet(position) - b.getCenterOfMassPosition();
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels for the linear part only; the spin this gives still depends on the
            // inertia.
            b.applyImpulse(f * mass_, arm);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Dynamic()) return;
    backend_->SyncStructure();
    btRigidBody& b = *record_->body;
    const btVector3 t = ToBullet(torque);
    // Acceleration and velocity change ignore the inertia: scale by the inverse of the inverse tensor.
    const auto inertial = [&](const btVector3& a) { return b.getInvInertiaTensorWorld().inverse() * a; };
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia first
            // leaves the wanted angular acceleration.
            b.applyTorque(inertial(t));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!Dynamic()) return;
    const Vec3 at = worldCenterOfMass();
    const float distance = glm::length(at - centre);
    if (radius > 0 && distance >= radius) return;
    // At distance 4 of radius 10 the push keeps 1 - 0.4 = 0.6 of its force. A radius of 0 or less
    // gives full force at any distance.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre, not the fall-off. A body 3 m to the side with a
    // modifier of 4 gets (3, 4, 0) / 5 = (0.6, 0.8, 0).
    Vec3 direction = at - (centre - Vec3(0, upwardsModifier, 0));
    const float length = glm::length(direction);
    // A body right on the lowered centre has no direction to normalise, so it is pushed straight
    // up.
    direction = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    return record_ != nullptr && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (record_ != nullptr) record_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (record_ == nullptr) return;
    // Velocities are cleared first so that a later wake-up does not resume the old motion.
    record_->body->setLinearVelocity(btVector3(0, 0, 0));
    record_->body->setAngularVelocity(btVector3(0, 0, 0));
    record_->body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace eng
