/*
 * Forwards each handle call to the tween its id names, looked up afresh every time. When the
 * lookup finds no tween the call changes nothing, and setters still return the handle so that
 * chains go on working.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace eng {
namespace {

Tween* Lookup(uint32_t id) {
    // Existing, unlike Current, does not create a runner, so using a stale or empty handle has no
    // side effects.
    TweenRunner* runner = TweenRunner::Existing();
    return runner != nullptr && id != 0 ? runner->Find(id) : nullptr;
}

}  // namespace

bool TweenHandle::IsActive() const {
    const Tween* tween = Lookup(id_);
    return tween != nullptr && tween->Active();
}

void TweenHandle::Kill(bool complete) {
    Tween* tween = Lookup(id_);
    if (tween == nullptr) return;
    if (complete) {
        tween->Complete();
    } else {
        // Only marks the tween; the runner frees it after its update pass, so a callback may kill
        // the tween that is running it.
        tween->killed = true;
    }
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    if (Tween* tween = Lookup(id_)) {
        tween->ease = ease;
        tween->overshoot = overshoot;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    Tween* tween = Lookup(id_);
    // The delay is counted down only before the start, so a later change is ignored.
    if (tween != nullptr && !tween->started) tween->delayLeft = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (Tween* tween = Lookup(id_)) tween->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (Tween* tween = Lookup(id_)) tween->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (Tween* tween = Lookup(id_)) tween->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Object& target) {
    if (Tween* tween = Lookup(id_)) {
        tween->target = Ref<Object>(&target);
        // Tells a target that has died from one that was never set.
        tween->hasTarget = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* tween = Lookup(id_)) {
        // 0 becomes one pass, and -5 becomes -1, which loops forever.
        tween->loops = loops < 0 ? -1 : std::max(1, loops);
        tween->loopType = type;
    }
    return *this;
}

}  // namespace eng
