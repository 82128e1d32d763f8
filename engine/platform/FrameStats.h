#pragma once
// Per-frame timings of a run, summarised as the one JSON line `--stats` prints. A run may name a section (the
// frames a level is played, say): its frames are also summed apart, with their own frame rate.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    // Stamps the steady clock: a frame's wall time runs from the previous frame's stamp to its own.
    void Add(double simulationMs, double renderMs);
    void AddAt(double simulationMs, double renderMs, double nowSeconds);
    void SetWallSeconds(double seconds) { wallSeconds_ = seconds; }
    void SetSimulatedSeconds(double seconds) { simulatedSeconds_ = seconds; }
    // A frame belongs to the section when `inSection` holds as it is added.
    void SetSection(std::string name, std::function<bool()> inSection);

    int64_t frames() const { return static_cast<int64_t>(sim_.size()); }
    int64_t sectionFrames() const { return static_cast<int64_t>(sectionRender_.size()); }
    // The section's frames per second of wall time; 0 without section frames.
    double sectionFps() const;
    // Nearest-rank percentile (0..100); 0 for an empty run.
    static double Percentile(std::vector<double> values, double percent);
    std::string ToJson() const;

private:
    std::vector<double> sim_, render_;
    double wallSeconds_ = 0;
    double simulatedSeconds_ = 0;
    double lastStamp_ = -1;
    std::string sectionName_;
    std::function<bool()> inSection_;
    std::vector<double> sectionRender_;
    double sectionSeconds_ = 0;
};

}  // namespace eng
