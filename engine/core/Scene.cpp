/*
 * Keeps ownership of game objects apart from their place in the hierarchy. objects_ holds the
 * owning pointers, while roots_ and the transforms' child lists hold plain links, so creating,
 * moving or releasing an object has to keep both sides in step. MoveSubtreeTo and Release touch
 * ownership only; the caller does the linking.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

#include <algorithm>

namespace eng {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Services go while the scene's objects and roots still exist.
Scene::~Scene() { DestroyServices(); }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    // A child belongs to its parent's scene, even when another scene was asked to create it.
    Scene& home = parent ? parent->gameObject().scene() : *this;
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), home));
    GameObject* go = owned.get();
    home.objects_.emplace(go, std::move(owned));
    if (parent != nullptr) {
        go->transform().parent_ = parent;
        parent->children_.push_back(&go->transform());
        go->RefreshActiveInHierarchy();
    } else {
        home.roots_.push_back(&go->transform());
    }
    // The world is told last, when the object is owned and linked.
    World::Current().OnObjectCreated(*go);
    return go;
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    for (Transform* root : roots_) {
        root->gameObject().Walk(false, [&](const GameObject& go) {
            if (go.name() != name) return false;
            found = const_cast<GameObject*>(&go);
            return true;
        });
        // Stops at the first match, so of several objects with one name the earliest root's wins.
        if (found) return found;
    }
    return nullptr;
}

void Scene::AddRoot(GameObject* go) { roots_.push_back(&go->transform()); }

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), &go->transform());
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::MoveSubtreeTo(GameObject& go, Scene& other) {
    auto it = objects_.find(&go);
    if (it != objects_.end()) {
        // Only the owning pointer moves; the object keeps its address, so transforms that point to
        // it stay valid.
        other.objects_.emplace(&go, std::move(it->second));
        objects_.erase(it);
    }
    go.scene_ = &other;
    for (Transform* child : go.transform().children_) MoveSubtreeTo(child->gameObject(), other);
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
    auto it = objects_.find(&go);
    // Null means this scene does not own the object.
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(it->second);
    objects_.erase(it);
    return owned;
}

void Scene::DestroyServices() {
    // Newest first: a later service may use an earlier one while it shuts down.
    while (!services_.empty()) services_.pop_back();
}

}  // namespace eng
