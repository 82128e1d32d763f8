#pragma once
// Position, rotation and scale in a parent's space, with ordered children.
// World values are computed on demand and cached until something above changes.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <string_view>
#include <vector>

namespace eng {

enum class Space { World, Self };

class alignas(64) Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world pose by default, as moving an object into a folder should.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A child by name, or a '/'-separated path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // Bumped whenever the world pose may have changed; systems that mirror
    // transforms (physics, rendering) compare it to skip unchanged objects.
    uint32_t version() const { return version_; }

    // Asks the CPU to start loading what setting the local pose touches, so that a loop over many scattered
    // transforms (a crowd's bones) waits for their memory once rather than once per transform.
    void PrefetchLocalPose() const { __builtin_prefetch(&localRotation_, 1); }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    void MarkDirty();
    void Detach();
    void UpdateCache() const;

    // What posing a bone touches (a local rotation set, the dirty walk, the version) shares one cache line, the
    // one after the component's: a crowd poses thousands of bones a frame, scattered over the heap, and each
    // costs a miss per line it reaches. The cached world pose, read far less often, comes after.
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localPosition_{0, 0, 0};
    uint32_t version_ = 0;
    std::vector<Transform*> children_;
    mutable bool dirty_ = true;
    Transform* parent_ = nullptr;
    Vec3 localScale_{1, 1, 1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Mat4 world_{1.0f};
};

}  // namespace eng
