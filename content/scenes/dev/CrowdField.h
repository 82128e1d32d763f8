#pragma once
// The crowd scene's ground plan: square plots side by side on one ground, each
// with the same few box obstacles and its own share of the crowd, and random
// points on them. A runner keeps to its plot.
//
// A bigger crowd gets more plots, not bigger ones: every runner then meets the
// same neighbours, the same obstacles and the same corpses whatever the crowd's
// size, and the stress figures of different sizes compare. One field whose
// obstacles were stretched with the crowd did not: paths bend at the obstacles'
// corners, a corner is as narrow in any field, and the runners passing it grow
// with the square root of the crowd (456 runners had a fifth more neighbours
// and twice the corpses lying against corpses per runner than 57 had).
#include "content/scenes/dev/CrowdScene.h"
#include "engine/math/Types.h"

#include <array>
#include <span>
#include <vector>

namespace vorn {

struct CrowdObstacle {
    eng::Vec3 centre;  // on the ground
    eng::Vec3 size;
};

class CrowdField {
public:
    static constexpr int kRunnersPerPlot = 57;
    // Runners per square metre: the default crowd on 50 x 50 m.
    static constexpr float kDensity = static_cast<float>(kCrowdDefault) / (50.0f * 50.0f);
    // The obstacle layout is drawn for a plot of this half size and scaled to the plot.
    static constexpr float kLayoutHalfSize = 25;
    // Smaller plots would narrow the passages between obstacles below a runner's width.
    static constexpr float kMinHalfSize = 7.5f;
    static constexpr float kRunMarginShare = 0.12f;  // destinations keep this share of the half size off the edge
    static constexpr int kObstaclesPerPlot = 6;

    explicit CrowdField(int count = kCrowdDefault);

    int plotCount() const { return columns_ * rows_; }
    int columns() const { return columns_; }  // across (x)
    int rows() const { return rows_; }        // away from the sniper (z)
    float plotHalfSize() const { return plotHalfSize_; }
    float runHalfSize() const { return plotHalfSize_ * (1 - kRunMarginShare); }
    // Half the whole ground's width (x) and depth (z).
    float halfWidth() const { return plotHalfSize_ * static_cast<float>(columns_); }
    float halfDepth() const { return plotHalfSize_ * static_cast<float>(rows_); }
    eng::Vec3 PlotCentre(int plot) const;
    // Runners are dealt to the plots in turn, so no plot holds more than one runner over another.
    int PlotOf(int runner) const { return runner % plotCount(); }

    std::span<const CrowdObstacle> Obstacles() const { return obstacles_; }
    std::span<const CrowdObstacle> ObstaclesOf(int plot) const;
    // A point on the ground within the plot's running area, drawn with eng::Random.
    eng::Vec3 RandomPoint(int plot) const;
    // As RandomPoint, but at least `clearance` from the plot's obstacles.
    eng::Vec3 RandomFreePoint(int plot, float clearance = 1) const;
    bool Blocked(int plot, const eng::Vec3& point, float clearance) const;

private:
    int columns_ = 1, rows_ = 1;
    float plotHalfSize_ = kLayoutHalfSize;
    std::vector<CrowdObstacle> obstacles_;  // kObstaclesPerPlot per plot, plot by plot
};

}  // namespace vorn
