/*
 * Builds each game object around its Transform and reports changes the engine must react to
 * through the current World. The constructor puts the transform in the component list before
 * anything else; Attach links each later component to its object and transform, then announces it.
 * SetActive changes only the object's own flag and leaves the combined flag to the world's
 * refresh.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().activeScene().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = this;
    // The transform is a component too, so its own transform_ points back at itself.
    transform->transform_ = transform.get();
    // A transform has no callbacks; keep it out of the start and update lists.
    transform->awoken_ = transform->started_ = true;
    transform->missing_ = Component::kNoUpdate | Component::kNoFixedUpdate | Component::kNoLateUpdate;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of '{}' is outside 0..31", layer, name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !alive()) return;
    activeSelf_ = active;
    World::Current().RefreshActivation(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    components_.push_back(std::move(component));
    // Announced last, once the component is owned and both its links are set.
    World::Current().OnComponentAdded(*c);
    return c;
}

int GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildObject(int index) const { return &transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::ParentObject() const {
    return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children.
    activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
}

}  // namespace eng
