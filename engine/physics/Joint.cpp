/*
 * Registers a joint with its scene's physics backend and forwards changes to it. Setters store
 * their value first, so one made while `backend_` is null is simply kept in the fields.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Joint::~Joint() {
    if (backend_ != nullptr) backend_->RemoveJoint(*this);
}

void Joint::OnEnable() { PhysicsWorld::Of(gameObject().scene()).backend().AddJoint(*this); }

void Joint::OnDisable() {
    if (backend_ != nullptr) backend_->RemoveJoint(*this);
}

Rigidbody* Joint::connectedBody() const { return connectedBody_.get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    // Setting the same body again must not reach JointChanged.
    if (connectedBody_.get() == body) return;
    connectedBody_ = body;
    if (backend_ != nullptr) backend_->JointChanged(*this, true);
}

void Joint::SetAnchor(const Vec3& anchor) {
    anchor_ = anchor;
    if (backend_ != nullptr) backend_->JointChanged(*this, true);
}

void Joint::SetAxis(const Vec3& axis) {
    axis_ = axis;
    if (backend_ != nullptr) backend_->JointChanged(*this, true);
}

void Joint::LimitsChanged() {
    // Passes false, where a new body, anchor or axis passes true.
    if (backend_ != nullptr) backend_->JointChanged(*this, false);
}

bool Joint::isConnected() const {
    if (backend_ == nullptr) return false;
    // Comes before `record_` is read, so the answer reflects whatever the sync changes there.
    backend_->SyncStructure();
    return record_ != nullptr && record_->constraint != nullptr;
}

}  // namespace eng
