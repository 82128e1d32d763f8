#include "engine/platform/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng {

void FrameStats::Add(double simulationMs, double renderMs) {
    sim_.push_back(simulationMs);
    render_.push_back(renderMs);
}

double FrameStats::Percentile(std::vector<double> values, double percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(values.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

std::string FrameStats::ToJson() const {
    const double fps = wallSeconds_ > 0 ? static_cast<double>(frames()) / wallSeconds_ : 0;
    return fmt::format(
        "{{\"frames\":{},\"seconds\":{:.3f},\"sim_ms_p50\":{:.4f},\"sim_ms_p99\":{:.4f},"
        "\"render_ms_p50\":{:.4f},\"render_ms_p99\":{:.4f},\"fps\":{:.1f}}}",
        frames(), simulatedSeconds_, Percentile(sim_, 50), Percentile(sim_, 99), Percentile(render_, 50),
        Percentile(render_, 99), fps);
}

}  // namespace eng
