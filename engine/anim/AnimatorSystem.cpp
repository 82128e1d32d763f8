#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace eng {
namespace {

// Reset to null whenever a World is created, so each World starts without animators.
Static<std::shared_ptr<AnimatorSystem>>& system() {
    static Static<std::shared_ptr<AnimatorSystem>> s;
    return s;
}

}  // namespace

AnimatorSystem& AnimatorSystem::Current() {
    if (AnimatorSystem* existing = Existing()) return *existing;
    World& world = World::Current();
    auto created = std::make_shared<AnimatorSystem>(world);
    // The World keeps only a weak link: a replaced system's hook does nothing.
    world.AddSystem(Stage::Animate, [weak = std::weak_ptr<AnimatorSystem>(created)] {
        if (const auto live = weak.lock()) live->Update(Time::deltaTime());
    }, SystemOrder::Animate::kAnimators);
    system() = created;
    return *created;
}

AnimatorSystem* AnimatorSystem::Existing() {
    AnimatorSystem* s = system().get().get();
    return s != nullptr && s->world_ == World::TryCurrent() ? s : nullptr;
}

void AnimatorSystem::Add(Animator& animator) {
    if (animator.systemIndex_ >= 0 && static_cast<size_t>(animator.systemIndex_) < animators_.size() &&
        animators_[static_cast<size_t>(animator.systemIndex_)] == &animator) {
        return;
    }
    animator.systemIndex_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const auto index = static_cast<size_t>(animator.systemIndex_);
    if (animator.systemIndex_ < 0 || index >= animators_.size() || animators_[index] != &animator) return;
    animator.systemIndex_ = -1;
    if (updating_) {
        animators_[index] = nullptr;  // the pass in progress skips it; compacted afterwards
        holes_ = true;
        return;
    }
    animators_[index] = animators_.back();
    animators_[index]->systemIndex_ = static_cast<int>(index);
    animators_.pop_back();
}

size_t AnimatorSystem::count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimatorSystem::Update(float deltaTime) {
    if (updating_) return;
    updating_ = true;
    // Animators enabled by an exit callback during the pass join it at the end.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* animator = animators_[i];
        // The next animator's state loads while this one runs.
        if (i + 1 < animators_.size() && animators_[i + 1] != nullptr) animators_[i + 1]->Prefetch();
        if (animator == nullptr || !animator->alive()) continue;
        try {
            animator->Evaluate(deltaTime);
        } catch (const std::exception& e) {
            Log::Error("Animator on \"{}\" failed: {}", animator->name(), e.what());
        }
    }
    updating_ = false;
    Compact();
}

void AnimatorSystem::Compact() {
    if (!holes_) return;
    holes_ = false;
    std::erase(animators_, nullptr);
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemIndex_ = static_cast<int>(i);
}

}  // namespace eng
