#pragma once
// Runs the world without a display: a fixed 1/60 s per frame, as fast as the
// machine allows, until a frame or time limit or a stop request.
#include <atomic>
#include <cstdint>
#include <optional>

namespace eng {

class FrameStats;
class World;

struct RunLimits {
    std::optional<int64_t> frames;
    std::optional<double> seconds;  // of game (unscaled) time
};

class HeadlessBackend {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    // Returns the number of frames run.
    static int64_t Run(World& world, const RunLimits& limits, FrameStats& stats, const std::atomic<bool>& stop);
};

}  // namespace eng
