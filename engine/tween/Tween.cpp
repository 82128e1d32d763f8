#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
namespace {

// Float frame deltas sum to a hair under round durations; without this slack a
// one-second tween at 60 frames a second would need a 61st frame.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

bool Tween::TargetsAlive() const { return (!hasWrites || writes) && (!hasTarget || target); }

bool Tween::Involves(const Object& object) const {
    return (hasTarget && target.id() == object.id()) || (hasWrites && writes.id() == object.id());
}

void Tween::Start() {
    if (started) return;
    started = true;
    if (begin) apply = begin();
}

void Tween::Advance(double dt) {
    if (!started) {
        delayLeft -= dt;
        if (delayLeft > kTimeEpsilon) return;
        dt = std::max(0.0, -delayLeft);  // what is left of this frame goes to the tween
        Start();
    }
    const Step step = Tick(dt);
    if (apply) apply(Progress(step.pass, step.fraction));
    if (Gone()) return;
    if (onUpdate) {
        const auto fn = onUpdate;  // the callback may replace or kill its own tween
        fn();
    }
    if (Gone() || !step.finished) return;
    CallComplete();
}

void Tween::Complete() {
    if (killed) return;
    killed = true;  // so a callback that kills it again finds it done
    if (!TargetsAlive()) return;
    Start();
    if (apply) apply(Progress(Forever() ? 0 : loops - 1, 1.0));
    if (onUpdate && TargetsAlive()) {
        const auto fn = onUpdate;
        fn();
    }
    CallComplete();
}

Tween::Step Tween::Tick(double dt) {
    if (duration <= 0) {
        // Nothing to spread over: each update ends a pass, and a finite tween all of them.
        if (Forever()) return {passesDone++, 1.0, false};
        passesDone = loops;
        return {loops - 1, 1.0, true};
    }
    elapsed += dt;
    const double ended = std::floor((elapsed + kTimeEpsilon) / duration);
    if (!Forever() && static_cast<double>(passesDone) + ended >= loops) {
        passesDone = loops;
        elapsed = duration;
        return {loops - 1, 1.0, true};
    }
    const auto whole = static_cast<int64_t>(std::min(ended, 1e9));
    passesDone += whole;
    elapsed = std::max(0.0, elapsed - static_cast<double>(whole) * duration);
    return {passesDone, std::min(1.0, elapsed / duration), false};
}

float Tween::Progress(int64_t pass, double fraction) const {
    const bool backwards = loopType == LoopType::Yoyo && pass % 2 == 1;
    return Evaluate(ease, static_cast<float>(backwards ? 1.0 - fraction : fraction), overshoot);
}

bool Tween::Gone() {
    if (!killed && !TargetsAlive()) killed = true;
    return killed;
}

void Tween::CallComplete() {
    killed = true;
    if (!onComplete || !TargetsAlive()) return;
    const auto fn = std::exchange(onComplete, {});
    fn();
}

}  // namespace eng
