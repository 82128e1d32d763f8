/*
 * Stores position, rotation and scale relative to the parent and derives the world matrix and
 * rotation on demand. Setters change local values and call MarkDirty, which spreads down the tree;
 * the getters call UpdateCache, which rebuilds from the nearest clean ancestor downwards.
 * World-space setters convert into the parent's space and end in the local ones. Hierarchy changes
 * edit the parent's child list or the scene's roots, and this transform must be in exactly one of
 * the two.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // The world pose is read before detaching, while the old parent chain still defines it.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    // Must precede the scene move, because a root is removed from the list of the scene it still
    // belongs to.
    Detach();
    if (parent == nullptr) {
        gameObject().scene().AddRoot(&gameObject());
    } else {
        if (&parent->gameObject().scene() != &gameObject().scene()) {
            gameObject().scene().MoveSubtreeTo(gameObject(), parent->gameObject().scene());
        }
        parent->children_.push_back(this);
    }
    parent_ = parent;
    if (worldPositionStays) {
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 2 under a parent scale of -4 gives 2 / 4 * -1 = -0.5, and -4 * -0.5 is 2
        // again. The floor of 1e-6 keeps the division finite.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    // Needed even when the local values were kept, since a new parent changes the world pose.
    MarkDirty();
    World::Current().OnParentChanged(gameObject());
}

// Leaves the transform in neither list with a null parent, so the caller has to link it again.
void Transform::Detach() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
    } else {
        gameObject().scene().RemoveRoot(&gameObject());
    }
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : gameObject().scene().RootTransforms();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots are ordered by the scene's list and children by their parent's.
    auto& siblings = parent_ ? parent_->children_ : gameObject().scene().RootTransforms();
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the largest index is the end of the remaining list: in A, B,
    // C, moving A to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Any index beyond the end would do; the clamp turns it into the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "a/b" the head is "a" and "b" is searched below it. Without a slash the head is the
    // whole path.
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // When the rest of the path fails here, the search goes on with later siblings of the same
        // name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Vec3 Transform::localEulerAngles() const { return Rotation::ToEuler(localRotation_); }

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    // Keeps the quaternion at unit length, so that rotating with it does not scale.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Rotation::Euler(degrees)); }

void Transform::UpdateCache() const {
    if (!dirty_) return;
    // Applied from right to left: scale, then rotation, then translation.
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    // Asking the parent for its matrix updates every dirty ancestor first, which keeps a clean
    // node from sitting below a dirty one.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    // Kept apart from the matrix, whose axes also carry scale; normalizing stops rounding error
    // from growing with depth.
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    dirty_ = false;
}

// A dirty node's descendants are all dirty too (reading a node cleans its
// ancestors first), so the walk can stop at a node that is dirty already.
void Transform::MarkDirty() {
    // Counted before the early return, so a change to a node that is already dirty still shows in
    // its version.
    ++version_;
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    UpdateCache();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// The fourth column of the matrix is its translation.
Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    UpdateCache();
    return worldRotation_;
}

Vec3 Transform::eulerAngles() const { return Rotation::ToEuler(rotation()); }

// Multiplies scales per component and ignores rotation, so it is only approximate when a rotated
// child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Rotation::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

// The fourth component 1 makes translation apply to the point.
Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
// Uses rotation only, so the length is kept whatever the scale.
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vec3& delta, Space space) {
    // Self moves along this transform's axes but in world units, as scale is not applied.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat r = Rotation::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat r = Rotation::AngleAxis(degrees, axis);
    // The offset from the pivot is rotated and added back: half a turn about Y around the origin
    // takes (1, 0, 0) to (-1, 0, 0). The rotation below then turns the object by the same amount.
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Rotation::LookRotation(dir, worldUp));
}

}  // namespace eng
