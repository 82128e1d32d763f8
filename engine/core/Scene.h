/*
 * Root transforms give the scene its order, and the searches walk them one after another,
 * descending into each root's children. Services are kept by their exact type in the order they
 * were created, which fixes the order in which they are destroyed. The templates are defined at
 * the bottom, after GameObject.h is included, because they call into GameObject and need its full
 * definition.
 */
#pragma once
// One loaded scene: the objects it owns, its root order and the per-scene
// services (physics world, navigation crowd, ...) that live as long as it does.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // The mutable list lets Transform reorder roots in place; it must keep matching the transforms
    // that have no parent.
    std::vector<Transform*>& RootTransforms() { return roots_; }
    const std::vector<Transform*>& RootTransforms() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Every live component of type T, in hierarchy order.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const;

    // A per-scene service, created on first use and destroyed with the scene.
    template <class T> T& Service();
    template <class T> T* FindService() const;

private:
    // Transform relinks roots and moves subtrees between scenes when a parent changes.
    friend class Transform;
    friend class World;

    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void MoveSubtreeTo(GameObject& go, Scene& other);
    std::unique_ptr<GameObject> Release(GameObject& go);
    void DestroyServices();

    std::string name_;
    int buildIndex_;
    // Not owning; the position in this list is a root's sibling index.
    std::vector<Transform*> roots_;
    // Keyed by the object's own address, so ownership can be found from a reference. The map has
    // no useful order, so ordered searches go through roots_.
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    // The shared_ptr<void> still remembers how to delete the real type, so services of unrelated
    // types can share one list.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Transform* root : roots_) {
        for (T* c : root->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
    }
    return found;
}

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Transform* root : roots_) {
        // Returns at the first root that has a match, without collecting the rest.
        if (T* c = root->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
}

template <class T> T& Scene::Service() {
    if (T* existing = FindService<T>()) return *existing;
    // Built before it is listed: if T's constructor asks this scene for another service, that one
    // is listed first and so outlives T.
    auto service = std::make_shared<T>();
    // The reference survives growth of the list, because the service sits in its own heap block.
    T& ref = *service;
    services_.emplace_back(std::type_index(typeid(T)), std::move(service));
    return ref;
}

template <class T> T* Scene::FindService() const {
    for (const auto& [type, service] : services_) {
        // Only the exact type matches, which makes the cast from void valid; asking for a base
        // class does not find a derived service.
        if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
    }
    return nullptr;
}

}  // namespace eng
