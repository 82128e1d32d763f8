#pragma once
// A handle to a running tween, also its builder:
//
//   eng::Tweens::Move(coin.transform(), slot, 0.4f).SetEase(eng::Ease::OutBack).OnComplete([] { ... });
//
// It holds only an id, so it is safe to keep after the tween ends (it then
// reads inactive and every call does nothing).
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace eng {

class Object;

enum class LoopType {
    Restart,  // every pass runs from the start value to the end value
    Yoyo,     // passes alternate forwards and backwards
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint32_t id) : id_(id) {}

    uint32_t id() const { return id_; }
    // Running or waiting out its delay, and its target (if any) alive.
    bool IsActive() const;
    // With `complete`, jumps to the end value and calls the update and complete callbacks first.
    void Kill(bool complete = false);

    TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Seconds before the tween starts (and reads its start value); same clock as the tween.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& SetUnscaled(bool unscaled = true);
    // The tween dies, silently, with this object.
    TweenHandle& SetTarget(Object& target);
    // `loops` passes in all; -1 loops forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);

    bool operator==(const TweenHandle&) const = default;

private:
    uint32_t id_ = 0;
};

}  // namespace eng
