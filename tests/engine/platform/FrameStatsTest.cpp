// The run summary: percentiles, and a named section's frames summed apart with their own frame rate.
#include "engine/platform/FrameStats.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, PercentilesAreNearestRank) {
    EXPECT_EQ(eng::FrameStats::Percentile({}, 50), 0);
    EXPECT_EQ(eng::FrameStats::Percentile({4, 1, 3, 2}, 50), 2);
    EXPECT_EQ(eng::FrameStats::Percentile({4, 1, 3, 2}, 99), 4);
    EXPECT_EQ(eng::FrameStats::Percentile({4, 1, 3, 2}, 0), 1);
}

// Frames stamped at these seconds, in the section or not; each frame's time runs from the stamp before it.
TEST(FrameStats, ASectionCountsItsOwnFramesAndTheirWallTime) {
    struct Frame {
        double at;
        bool inSection;
        double renderMs;
    };
    const Frame frames[] = {
        {10.00, true, 9},   // the first frame: nothing to measure it from
        {10.02, true, 5},   // 20 ms
        {10.04, true, 7},   // 20 ms
        {10.10, false, 30}, // a slow frame outside the section counts only in the whole run
        {10.11, true, 6},   // 10 ms
    };
    eng::FrameStats stats;
    bool inSection = false;
    stats.SetSection("play", [&] { return inSection; });
    for (const Frame& f : frames) {
        inSection = f.inSection;
        stats.AddAt(1, f.renderMs, f.at);
    }
    stats.SetWallSeconds(0.11);
    EXPECT_EQ(stats.frames(), 5);
    EXPECT_EQ(stats.sectionFrames(), 3);
    EXPECT_NEAR(stats.sectionFps(), 3 / 0.05, 1e-6);
    const auto json = nlohmann::json::parse(stats.ToJson());
    EXPECT_EQ(json.at("play_frames").get<int>(), 3);
    EXPECT_NEAR(json.at("play_fps").get<double>(), 60.0, 0.05);
    EXPECT_NEAR(json.at("play_render_ms_p50").get<double>(), 6, 1e-9);
    EXPECT_NEAR(json.at("play_render_ms_p99").get<double>(), 7, 1e-9);
    EXPECT_NEAR(json.at("render_ms_p99").get<double>(), 30, 1e-9);
}

TEST(FrameStats, WithoutASectionTheSummaryHasNoSectionKeys) {
    eng::FrameStats stats;
    stats.AddAt(1, 2, 0.0);
    stats.AddAt(1, 2, 0.5);
    EXPECT_EQ(stats.sectionFrames(), 0);
    EXPECT_EQ(stats.sectionFps(), 0);
    const auto json = nlohmann::json::parse(stats.ToJson());
    EXPECT_EQ(json.size(), 7u) << stats.ToJson();
}

}  // namespace
