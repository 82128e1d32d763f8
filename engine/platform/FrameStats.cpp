/*
 * Gathers the simulation and render time of each frame and sums them up as percentiles and frame
 * rates. Add reads the clock and passes on to AddAt, which also credits the frame to the section
 * when its predicate holds. Wall and simulated seconds are not summed from the frames: the setters
 * supply them, and they must be called before ToJson for its totals to count.
 */
#include "engine/platform/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace eng {

void FrameStats::Add(double simulationMs, double renderMs) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    AddAt(simulationMs, renderMs, std::chrono::duration<double>(now).count());
}

void FrameStats::AddAt(double simulationMs, double renderMs, double nowSeconds) {
    sim_.push_back(simulationMs);
    render_.push_back(renderMs);
    // The stamp moves on before the section test, so time spent outside the section is not charged
    // to the next frame inside it.
    const double previous = std::exchange(lastStamp_, nowSeconds);
    // The first frame has no start to measure from.
    if (previous < 0 || !inSection_ || !inSection_()) return;
    sectionRender_.push_back(renderMs);
    sectionSeconds_ += nowSeconds - previous;
}

void FrameStats::SetSection(std::string name, std::function<bool()> inSection) {
    sectionName_ = std::move(name);
    inSection_ = std::move(inSection);
}

double FrameStats::sectionFps() const {
    return sectionSeconds_ > 0 ? static_cast<double>(sectionFrames()) / sectionSeconds_ : 0;
}

double FrameStats::Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For 10 values, 99% gives ceil(9.9) = rank 10, index 9. A percent of 0 gives rank 0, which
    // the clamp raises to 1.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(values.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

std::string FrameStats::ToJson() const {
    const double fps = wallSeconds_ > 0 ? static_cast<double>(frames()) / wallSeconds_ : 0;
    std::string section;
    if (inSection_) {
        // The leading comma lets this follow the fps field directly; with no section the string
        // stays empty and the JSON is still valid.
        section = fmt::format(",\"{0}_frames\":{1},\"{0}_render_ms_p50\":{2:.4f},\"{0}_render_ms_p99\":{3:.4f},"
                              "\"{0}_fps\":{4:.1f}",
                              sectionName_, sectionFrames(), Percentile(sectionRender_, 50),
                              Percentile(sectionRender_, 99), sectionFps());
    }
    return fmt::format(
        "{{\"frames\":{},\"seconds\":{:.3f},\"sim_ms_p50\":{:.4f},\"sim_ms_p99\":{:.4f},"
        "\"render_ms_p50\":{:.4f},\"render_ms_p99\":{:.4f},\"fps\":{:.1f}{}}}",
        frames(), simulatedSeconds_, Percentile(sim_, 50), Percentile(sim_, 99), Percentile(render_, 50),
        Percentile(render_, 99), fps, section);
}

}  // namespace eng
