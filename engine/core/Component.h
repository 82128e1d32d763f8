#pragma once
// A behaviour attached to a GameObject. Override the callbacks it needs; the
// world calls them in the frame order documented in World.cpp.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

#include <string>
#include <vector>

namespace eng {

class Collider;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine up to its first suspension, then the world resumes it.
    // Does nothing (and logs) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerExit(Collider& other);

    // Ends the subscription right after this component's OnDestroy.
    void Keep(Subscription s);
    // Ends the subscription when this component is disabled: disabled itself, its object deactivated, or
    // destroyed. Meant for OnEnable; outside an enabled period it ends at once, with an error.
    void KeepWhileEnabled(Subscription s);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The base versions record that a subclass did not override them, so the
    // world stops calling them after the first frame.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    enum Flag : uint8_t { kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4 };

    // The flags first, where the compiler may pack them next to Object's own: a component then fits one cache
    // line, and a Transform's pose starts on the next (see Transform).
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint8_t missing_ = 0;
    bool kept_ = false;  // the world holds subscriptions of this component
    GameObject* gameObject_ = nullptr;
    // The object's transform, which never changes: read directly, a crowd's per-frame loops skip a load of the
    // object for every transform they reach.
    Transform* transform_ = nullptr;
    std::vector<uint32_t> routines_;  // ids of this component's live routines
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace eng
