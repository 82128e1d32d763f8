#pragma once
// One tween: its clock, easing, loops and callbacks. TweenRunner owns them;
// game code reaches them through TweenHandle.
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <functional>

namespace eng {

struct Tween {
    // Writes eased progress (0 = start value, 1 = end value) to whatever is tweened.
    using Apply = std::function<void(float)>;

    uint32_t id = 0;
    // Reads the start value when the tween starts and returns the writer for it.
    std::function<Apply()> begin;
    Apply apply;
    // The object a transform tween writes (its Transform), and the object it lives and dies with.
    Ref<Object> writes;
    Ref<Object> target;
    bool hasWrites = false;
    bool hasTarget = false;

    float duration = 0;
    double delayLeft = 0;
    double elapsed = 0;  // into the current pass
    int64_t passesDone = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float overshoot = kDefaultOvershoot;
    bool unscaled = false;
    bool started = false;
    bool killed = false;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool TargetsAlive() const;
    bool Active() const { return !killed && TargetsAlive(); }
    bool Involves(const Object& object) const;

    // One frame of `dt` seconds on the tween's own clock.
    void Advance(double dt);
    // Kill(complete = true): the end value, then the update and complete callbacks.
    void Complete();

private:
    struct Step {
        int64_t pass;
        double fraction;  // through that pass
        bool finished;
    };

    void Start();
    bool Forever() const { return loops < 0; }
    Step Tick(double dt);
    float Progress(int64_t pass, double fraction) const;
    // Marks the tween killed once its targets are gone; true when it is killed.
    bool Gone();
    void CallComplete();
};

}  // namespace eng
