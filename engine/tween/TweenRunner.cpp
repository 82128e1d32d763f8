#include "engine/tween/TweenRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

namespace eng {
namespace {

// Reset to null whenever a World is created, so each World starts without tweens.
Static<std::shared_ptr<TweenRunner>>& runner() {
    static Static<std::shared_ptr<TweenRunner>> r;
    return r;
}

// Ids never repeat in a process, so a handle kept from an older World cannot
// reach a tween of the current one.
uint32_t gNextId = 1;

}  // namespace

TweenRunner& TweenRunner::Current() {
    if (TweenRunner* existing = Existing()) return *existing;
    World& world = World::Current();
    auto created = std::make_shared<TweenRunner>(world);
    // The World keeps only a weak link: a replaced runner's system does nothing.
    world.AddSystem(Stage::Tweens, [weak = std::weak_ptr<TweenRunner>(created)] {
        if (const auto live = weak.lock()) live->Update();
    }, SystemOrder::Tweens::kTweens);
    runner() = created;
    return *created;
}

TweenRunner* TweenRunner::Existing() {
    TweenRunner* r = runner().get().get();
    return r != nullptr && r->world_ == World::TryCurrent() ? r : nullptr;
}

Tween& TweenRunner::Add(Tween tween) {
    tween.id = gNextId++;
    tweens_.push_back(std::make_unique<Tween>(std::move(tween)));
    Tween& added = *tweens_.back();
    byId_[added.id] = &added;
    return added;
}

Tween* TweenRunner::Find(uint32_t id) {
    const auto it = byId_.find(id);
    return it == byId_.end() || it->second->killed ? nullptr : it->second;
}

void TweenRunner::KillAll(const Object& target, bool complete) {
    // Tweens that completion callbacks start meanwhile are new and stay.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.killed || !tween.Involves(target)) continue;
        if (complete) {
            tween.Complete();
        } else {
            tween.killed = true;
        }
    }
}

size_t TweenRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->Active(); }));
}

void TweenRunner::Update() {
    if (updating_) return;
    updating_ = true;
    // Tweens added by callbacks during the pass wait for the next frame.
    for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.killed) continue;
        if (!tween.TargetsAlive()) {
            tween.killed = true;  // its target died: no callbacks, no writes
            continue;
        }
        try {
            tween.Advance(tween.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
        } catch (const std::exception& e) {
            // One broken callback must not stall the other tweens.
            Log::Error("A tween callback failed: {}", e.what());
            tween.killed = true;
        }
    }
    updating_ = false;
    Compact();
}

void TweenRunner::Compact() {
    // Dead tweens are freed after the list is consistent again: freeing runs the
    // destructors of whatever their callbacks captured.
    std::vector<std::unique_ptr<Tween>> dead;
    for (auto& t : tweens_) {
        if (!t->killed) continue;
        byId_.erase(t->id);
        dead.push_back(std::move(t));
    }
    std::erase(tweens_, nullptr);
}

}  // namespace eng
