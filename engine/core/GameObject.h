/*
 * Declares the object and defines its component lookups as templates over two building blocks: the
 * component list of one object, and Walk, which carries a visitor down the tree. Downward searches
 * pass Walk a lambda that returns true to stop or false to go on, while the upward search loops
 * over ParentObject. Each lookup skips components that are no longer alive and leaves the type
 * test to ComponentCast.
 */
#pragma once
// A named object in a scene: a tag, a layer, an active flag, a Transform and
// its components. Lookups walk hierarchy order: depth first, sibling order.
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Scene;
class Transform;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or under `parent`, in its scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // Calls `fn(T&)` for what GetComponentsInChildren<T> would list, without building the list (for per-frame
    // paths); `fn` must not change the hierarchy.
    template <class T, class F> void ForEachComponentInChildren(F&& fn, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Hierarchy steps that the lookup templates use without needing Transform.
    int ChildCount() const;
    GameObject* ChildObject(int index) const;
    GameObject* ParentObject() const;

private:
    friend class Scene;
    friend class Transform;
    friend class World;

    GameObject(std::string name, Scene& scene);
    Component* Attach(std::unique_ptr<Component> component);
    // Visits this object and its descendants in hierarchy order until `visit` returns true.
    template <class F> bool Walk(bool includeInactive, F&& visit) const;
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Cached combination of activeSelf_ and the parent's combined flag; RefreshActiveInHierarchy
    // recomputes it for this object alone, without touching its children.
    bool activeInHierarchy_ = true;
    Scene* scene_;
    // Not an owner: it points at the transform held in components_, which the constructor adds
    // first.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace eng {

// T's constructor runs before Attach sets the links, so it cannot reach its game object or
// transform yet. The static_cast holds because Attach returns the same pointer it was given.
template <class T, class... A> T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        // A destroyed component can still sit in the list until its memory is released, so a
        // search must pass over it.
        if (!c->alive()) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

// Appends to `out` without clearing it; GetComponentsInChildren relies on this to gather a whole
// tree into one vector.
template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (!c->alive()) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
}

template <class F> bool GameObject::Walk(bool includeInactive, F&& visit) const {
    // Returning here skips the whole subtree, not just this object. A dead object is skipped even
    // when includeInactive is true. False means "not stopped", so the caller goes on to the next
    // sibling.
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return false;
    if (visit(*this)) return true;
    // The child count is read once before the loop, so a visitor must not add or remove children
    // while the walk is running.
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        // A true result passes up through every level of the recursion, so one match ends the
        // entire walk.
        if (ChildObject(i)->Walk(includeInactive, visit)) return true;
    }
    return false;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // The assignment inside the condition both keeps the result and decides whether to stop: a
    // null leaves the walk running, and the first match in hierarchy order ends it.
    Walk(includeInactive, [&](const GameObject& go) { return (found = go.GetComponent<T>()) != nullptr; });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    Walk(includeInactive, [&](const GameObject& go) {
        go.GetComponents(found);
        return false;
    });
    return found;
}

template <class T, class F> void GameObject::ForEachComponentInChildren(F&& fn, bool includeInactive) const {
    Walk(includeInactive, [&](const GameObject& go) {
        // Iterates the object's own vector rather than a copy, so `fn` must not add a component to
        // the visited object: a push_back could reallocate the vector under this loop.
        for (const auto& c : go.components_) {
            if (!c->alive()) continue;
            if (auto* t = ComponentCast<T>(c.get())) fn(*t);
        }
        return false;
    });
}

// The search starts at this object itself and then climbs to the root.
template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
        // An inactive object is stepped over, not treated as the end of the search. If a child has
        // switched itself off under an active parent, the child's components are ignored but the
        // parent's can still be found.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace eng
