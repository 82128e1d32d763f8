#pragma once
// One countdown of a level controller, over a field the controller owns (gamerTime, playerTime, ...).
//
// The count runs as a routine on the controller: tick the field, then while it is above 0 wait one second,
// subtract 1 and tick again; at 0 the timer ends. Stopping suspends it inside its one-second wait, which is
// abandoned. A routine that is stopped is gone, so the timer keeps its place itself: starting it again begins a
// new routine at the point the old one was suspended, i.e. it subtracts 1, ticks, and waits a full second before
// the next step. A value written into the field meanwhile is where that resumed count starts from.
//
// The one-second wait adds up the scaled frame time of the frames after it began, skipping frames on which
// `frozen` holds (headshot bullet time), so it lasts at least one frame and runs slower under a time scale
// below 1.
#include "engine/core/Routine.h"

#include <functional>

namespace eng {
class Component;
}

namespace vorn {

class LevelTimer {
public:
    using Tick = std::function<void(int)>;
    using End = std::function<void()>;
    using Frozen = std::function<bool()>;

    LevelTimer(eng::Component& owner, int& field);
    LevelTimer(const LevelTimer&) = delete;
    LevelTimer& operator=(const LevelTimer&) = delete;

    void SetCallbacks(Tick onTick, End onEnd, Frozen frozen);

    // A first start ticks the field's value; a later one resumes. An ended or running timer ignores it.
    void Start();
    // Suspends a running timer; does nothing otherwise.
    void Stop();

    bool IsRunning() const;
    bool HasStarted() const { return started_; }
    bool HasEnded() const { return ended_; }

private:
    eng::Routine Run();

    eng::Component& owner_;
    int& field_;
    Tick onTick_;
    End onEnd_;
    Frozen frozen_;
    eng::RoutineHandle handle_;
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace vorn
