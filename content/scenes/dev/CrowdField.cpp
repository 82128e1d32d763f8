#include "content/scenes/dev/CrowdField.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace vorn {
namespace {

// A few pillars and walls spread over a plot of the layout's size, so paths
// bend around them and some shots are blocked; none closes a passage.
constexpr std::array<CrowdObstacle, CrowdField::kObstaclesPerPlot> kLayout = {{
    {{-10, 0, -8}, {3, 2, 3}},
    {{8, 0, -12}, {4, 2, 2}},
    {{12, 0, 6}, {2, 2, 5}},
    {{-6, 0, 10}, {5, 2, 2}},
    {{0, 0, 0}, {2, 3, 2}},
    {{-17, 0, 0}, {2, 2, 6}},
}};

// The most square grid of `plots`: as many columns as the largest factor not above the root, rows deeper than
// wide, as a portrait screen looks over them.
int ColumnsFor(int plots) {
    int columns = static_cast<int>(std::sqrt(static_cast<double>(plots)));
    while (plots % columns != 0) --columns;
    return columns;
}

}  // namespace

CrowdField::CrowdField(int count) {
    count = std::max(count, 1);
    const int plots = std::max(1, static_cast<int>(std::lround(static_cast<double>(count) / kRunnersPerPlot)));
    columns_ = ColumnsFor(plots);
    rows_ = plots / columns_;
    const float perPlot = static_cast<float>(count) / static_cast<float>(plots);
    plotHalfSize_ = std::max(0.5f * std::sqrt(perPlot / kDensity), kMinHalfSize);
    // Across the ground only: the obstacles keep their height, so they still stop shots.
    const float scale = plotHalfSize_ / kLayoutHalfSize;
    const eng::Vec3 across(scale, 1, scale);
    obstacles_.reserve(static_cast<size_t>(plots) * kLayout.size());
    for (int plot = 0; plot < plots; ++plot) {
        for (const CrowdObstacle& o : kLayout) {
            obstacles_.push_back({PlotCentre(plot) + o.centre * across, o.size * across});
        }
    }
}

eng::Vec3 CrowdField::PlotCentre(int plot) const {
    const float side = 2 * plotHalfSize_;
    const int column = plot % columns_, row = plot / columns_;
    return {(static_cast<float>(column) + 0.5f) * side - halfWidth(), 0,
            (static_cast<float>(row) + 0.5f) * side - halfDepth()};
}

std::span<const CrowdObstacle> CrowdField::ObstaclesOf(int plot) const {
    return std::span<const CrowdObstacle>(obstacles_)
        .subspan(static_cast<size_t>(plot) * kObstaclesPerPlot, kObstaclesPerPlot);
}

eng::Vec3 CrowdField::RandomPoint(int plot) const {
    const float x = eng::Random::Float(-runHalfSize(), runHalfSize());
    const float z = eng::Random::Float(-runHalfSize(), runHalfSize());
    return PlotCentre(plot) + eng::Vec3(x, 0, z);
}

eng::Vec3 CrowdField::RandomFreePoint(int plot, float clearance) const {
    eng::Vec3 point = RandomPoint(plot);
    // The obstacles cover a few percent of the plot: a handful of draws at most.
    for (int tries = 0; tries < 32 && Blocked(plot, point, clearance); ++tries) point = RandomPoint(plot);
    return point;
}

bool CrowdField::Blocked(int plot, const eng::Vec3& point, float clearance) const {
    for (const CrowdObstacle& o : ObstaclesOf(plot)) {
        if (std::fabs(point.x - o.centre.x) < o.size.x / 2 + clearance &&
            std::fabs(point.z - o.centre.z) < o.size.z / 2 + clearance) {
            return true;
        }
    }
    return false;
}

}  // namespace vorn
