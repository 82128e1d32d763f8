#pragma once
// Per-frame timings of a run, summarised as the one JSON line `--stats` prints.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    void Add(double simulationMs, double renderMs);
    void SetWallSeconds(double seconds) { wallSeconds_ = seconds; }
    void SetSimulatedSeconds(double seconds) { simulatedSeconds_ = seconds; }

    int64_t frames() const { return static_cast<int64_t>(sim_.size()); }
    // Nearest-rank percentile (0..100); 0 for an empty run.
    static double Percentile(std::vector<double> values, double percent);
    std::string ToJson() const;

private:
    std::vector<double> sim_, render_;
    double wallSeconds_ = 0;
    double simulatedSeconds_ = 0;
};

}  // namespace eng
