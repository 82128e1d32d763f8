/*
 * Steps the world by a fixed delta in a loop and records the timings of each frame. The stop flag
 * and limits are tested before a frame, so a limit of 0 runs none, and without limits only the
 * flag ends the loop. Wall and game time go to the stats once it is over.
 */
#include "engine/platform/HeadlessBackend.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/FrameStats.h"

#include <chrono>

namespace eng {

int64_t HeadlessBackend::Run(World& world, const RunLimits& limits, FrameStats& stats, const std::atomic<bool>& stop) {
    const auto begin = std::chrono::steady_clock::now();
    // Limits count from here, as the game clock need not be at 0.
    const double startTime = Time::unscaledTime();
    int64_t frames = 0;
    while (!stop.load(std::memory_order_relaxed)) {
        if (limits.frames && frames >= *limits.frames) break;
        // Small tolerance so 60 frames of 1/60 s count as one second.
        if (limits.seconds && Time::unscaledTime() - startTime >= *limits.seconds - 1e-6) break;
        world.Frame(kFrameDelta);
        stats.Add(world.lastSimulationMs(), world.lastRenderMs());
        ++frames;
    }
    stats.SetWallSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    stats.SetSimulatedSeconds(Time::unscaledTime() - startTime);
    return frames;
}

}  // namespace eng
