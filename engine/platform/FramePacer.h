#pragma once
// Paces frames to a rate on a fixed timeline, as a display's refresh would. Each frame's end is the next slot of
// the timeline, not its own start plus a period: a sleep that overslept, or a frame that ran a little long, is
// made up by the following waits, so a game that keeps up shows the rate itself and not slightly less. A frame more
// than kMaxLateFrames behind (a load, a stall) starts a new timeline rather than hurrying to catch up.
namespace eng {

class FramePacer {
public:
    static constexpr int kMaxLateFrames = 2;

    explicit FramePacer(double framesPerSecond) : period_(1.0 / framesPerSecond) {}

    // Given when the current frame started (seconds), when the next one should: wait until then.
    double NextStart(double frameStart);

private:
    double period_;
    double slot_ = -1;  // where the current frame's start belongs on the timeline
};

}  // namespace eng
