// Frame pacing on a fixed timeline: frames that keep up come at the rate exactly, however the sleeps overshoot;
// a long frame is made up by the next ones; a stall starts a new timeline instead of a burst of frames.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double kFps = 60;
constexpr double kPeriod = 1.0 / kFps;

// Runs frames costing `work[i]` seconds each, with every sleep waking `overshoot` late; returns their starts.
std::vector<double> Starts(const std::vector<double>& work, double overshoot) {
    eng::FramePacer pacer(kFps);
    std::vector<double> starts;
    double now = 100;
    for (double cost : work) {
        starts.push_back(now);
        const double next = pacer.NextStart(now);
        now += cost;
        if (next > now) now = next + overshoot;
    }
    return starts;
}

double Rate(const std::vector<double>& starts) {
    return static_cast<double>(starts.size() - 1) / (starts.back() - starts.front());
}

TEST(FramePacer, FramesThatKeepUpComeAtTheRateDespiteLateWakeUps) {
    struct Case {
        double cost;
        double overshoot;
    };
    for (const Case c : {Case{0.002, 0.0}, Case{0.010, 0.0004}, Case{0.016, 0.0006}}) {
        SCOPED_TRACE(c.cost);
        const std::vector<double> starts = Starts(std::vector<double>(600, c.cost), c.overshoot);
        EXPECT_NEAR(Rate(starts), kFps, 0.01);
    }
}

TEST(FramePacer, ALongFrameIsMadeUpByTheNextOnesWithoutAStall) {
    std::vector<double> work(120, 0.008);
    work[30] = 0.024;  // one slow frame, less than the allowed lateness
    const std::vector<double> starts = Starts(work, 0.0003);
    EXPECT_NEAR(Rate(starts), kFps, 0.05);
    EXPECT_NEAR(starts[31] - starts[30], 0.024, 1e-9) << "the frame after the slow one starts at once";
}

TEST(FramePacer, AStallStartsANewTimelineInsteadOfABurst) {
    std::vector<double> work(60, 0.004);
    work[10] = 0.5;  // a load
    const std::vector<double> starts = Starts(work, 0.0);
    for (size_t i = 12; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << "frame " << i;
    }
}

}  // namespace
