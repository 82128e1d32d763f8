#include "game/core/LevelTimer.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vorn {
namespace {

// Frame times are floats; sixty of them may fall a hair short of a second.
constexpr double kSumEpsilon = 1e-6;

}  // namespace

LevelTimer::LevelTimer(eng::Component& owner, int& field) : owner_(owner), field_(field) {}

void LevelTimer::SetCallbacks(Tick onTick, End onEnd, Frozen frozen) {
    onTick_ = std::move(onTick);
    onEnd_ = std::move(onEnd);
    frozen_ = std::move(frozen);
}

void LevelTimer::Start() {
    if (ended_ || IsRunning()) return;
    handle_ = owner_.StartRoutine(Run());
}

void LevelTimer::Stop() {
    if (!IsRunning()) return;
    owner_.StopRoutine(handle_);
    handle_ = {};
}

bool LevelTimer::IsRunning() const {
    return handle_ && eng::World::Current().routines().IsRunning(handle_);
}

eng::Routine LevelTimer::Run() {
    // A resumed timer goes on from inside its interrupted wait: the second is counted as over.
    if (started_) --field_;
    started_ = true;
    if (onTick_) onTick_(field_);
    while (field_ > 0) {
        // The second's wait stays inside this routine: a nested routine would allocate a frame every second.
        double sum = 0;
        do {
            co_await eng::NextFrame();
            if (!frozen_ || !frozen_()) sum += eng::Time::deltaTime();
        } while (sum + kSumEpsilon < 1.0);
        --field_;
        if (onTick_) onTick_(field_);
    }
    ended_ = true;
    if (onEnd_) onEnd_();
}

}  // namespace vorn
