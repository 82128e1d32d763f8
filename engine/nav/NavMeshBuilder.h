#pragma once
// Turns boxes into a Detour navigation mesh with Recast: rasterise, filter,
// regions, contours, polygons, detail mesh, one tile.
#include "engine/math/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct NavMeshImpl;  // the built Detour mesh (NavMeshImpl.h, private to engine/nav)

// Sized for 1.8 m humans. The cell size is about half the agent radius, so
// the carved margin around obstacles is close to the radius.
struct NavMeshBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentHeight = 1.8f;
    float agentRadius = 0.35f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    // Larger fields coarsen the cells so the grid stays this many cells wide.
    int maxGridCells = 2048;
};

// One box of input in world space: the local box (centre, size) under `localToWorld`.
struct NavMeshBox {
    Mat4 localToWorld{1.0f};
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool walkable = true;
};

struct NavMeshDeleter {
    void operator()(NavMeshImpl* mesh) const;
};
using NavMeshPtr = std::unique_ptr<NavMeshImpl, NavMeshDeleter>;

class NavMeshBuilder {
public:
    struct Result {
        NavMeshPtr mesh;      // null when nothing walkable was found or a step failed
        int polygonCount = 0;
        float cellSize = 0;   // the cell size used (coarser for very large fields)
        std::string error;    // why `mesh` is null
    };

    static Result Build(const std::vector<NavMeshBox>& boxes, const NavMeshBuildSettings& settings);
};

}  // namespace eng
