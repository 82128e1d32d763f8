/*
 * Boxes come in through one static call, which runs a fixed chain of Recast steps and ends with a
 * single Detour tile or an error text. The boxes become two triangle sets, ground and obstacles,
 * plus a flat outline for each obstacle. Their joint bounds give the grid, and the phases then
 * work on one shared state object, each reading what the one before it left there. Obstacles act
 * twice: as unwalkable triangles, and as outlines that clear the area under and inside them before
 * the margin for the agent's radius is taken off. The first phase to fail stops the chain, and its
 * message goes to the caller.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshImpl.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace eng {

// Defined here, where NavMeshImpl is complete, so that holders of a NavMeshPtr need only its
// forward declaration.
void NavMeshDeleter::operator()(NavMeshImpl* mesh) const { delete mesh; }

namespace {

// Polygons carry this flag so the default query filter accepts them.
constexpr unsigned short kWalkFlag = 1;
// Detour stores at most six vertices per polygon and refuses tile data built with more, so this
// must not be raised.
constexpr int kMaxVertsPerPoly = 6;
// Lifts the grid floor slightly. With 0.1 cells and a lowest point at y = 0 the floor is -0.098,
// so a surface at 0 lies 0.98 cells up and rounds to 1. Without the bias it would sit at exactly
// 1, where a tiny float error rounds it to 2.
constexpr float kHeightBias = 0.002f;

// The pointer type picks the overload, so each Recast object goes back through its matching free
// function.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RcPtr = std::unique_ptr<T, RecastFree>;

// Recast reports its own failures through the context; pass them to our log.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // The view is bounded by the length Recast passes; messages of other categories are
        // dropped.
        if (category == RC_LOG_ERROR) Log::Warning("Recast: {}", std::string_view(msg, static_cast<size_t>(len)));
    }
};

struct TriangleSoup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// The eight corners and twelve triangles of a box, each wound so that its
// normal points out of the box (Recast reads "up" from the winding).
void AppendBox(const NavMeshBox& box, TriangleSoup& soup) {
    // Triangle indices count vertices from the start of the whole soup, so each box is offset by
    // those already in it: 8 for the second box.
    const int base = static_cast<int>(soup.verts.size() / 3);
    std::array<Vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the side on one axis: i = 5 (binary 101) gives +x, -y, +z. The face
        // table below relies on this numbering.
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[static_cast<size_t>(i)] = Vec3(box.localToWorld * Vec4(box.center + sign * box.size, 1.0f));
        soup.verts.insert(soup.verts.end(), {corners[i].x, corners[i].y, corners[i].z});
    }
    const Vec3 middle = Vec3(box.localToWorld * Vec4(box.center, 1.0f));
    // Faces as quads of corner indices: -x, +x, -y, +y, -z, +z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& face : kFaces) {
        for (const auto& tri : {std::array<int, 3>{face[0], face[1], face[2]}, {face[0], face[2], face[3]}}) {
            const Vec3& a = corners[static_cast<size_t>(tri[0])];
            const Vec3& b = corners[static_cast<size_t>(tri[1])];
            const Vec3& c = corners[static_cast<size_t>(tri[2])];
            // Compares the normal with the direction from the box's centre and swaps two corners
            // if it points inward. For an unrotated unit box the top triangle 2, 3, 7 has edges
            // (1,0,0) and (1,0,1), whose cross product points down, so it is stored as 2, 7, 3.
            // Testing after the transform also covers mirroring scales, which reverse the winding.
            const bool outward = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) >= 0;
            soup.tris.insert(soup.tris.end(), {base + tri[0], base + (outward ? tri[1] : tri[2]),
                                               base + (outward ? tri[2] : tri[1])});
        }
    }
}

// An obstacle's footprint: the convex hull of its corners seen from above,
// as x, y, z triples for Recast (y unused), with its height range.
struct Footprint {
    std::vector<float> verts;
    float minY = 0, maxY = 0;
};

Footprint FootprintOf(const NavMeshBox& box) {
    std::vector<Vec2> points;
    Footprint f;
    f.minY = std::numeric_limits<float>::max();
    f.maxY = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const Vec3 corner(box.localToWorld * Vec4(box.center + sign * box.size, 1.0f));
        // From here on the 2D y holds world z.
        points.emplace_back(corner.x, corner.z);
        f.minY = std::min(f.minY, corner.y);
        f.maxY = std::max(f.maxY, corner.y);
    }
    std::sort(points.begin(), points.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull;  // monotone chain: lower then upper half
    // The first pass builds one half of the outline, the second the other from the reversed
    // points. Counting from `start` keeps the second pass from removing points of the first. A
    // turn of zero also pops, so the doubled points of an upright box collapse to four corners.
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = hull.size();
        for (const Vec2& p : points) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        // The last point of this half is the first of the next, so it is dropped here to avoid a
        // duplicate.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    for (const Vec2& p : hull) f.verts.insert(f.verts.end(), {p.x, 0.0f, p.y});
    return f;
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    const float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // With the defaults, cells stay at 0.2 up to an extent of 409.6; at 1000 they grow to about
    // 0.49. The lower bound of 16 keeps a zero or negative setting from breaking the division.
    cfg.cs = std::max(s.cellSize, extent / static_cast<float>(std::max(s.maxGridCells, 16)));
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes turn into whole cells on the cautious side: height and radius round up, climb rounds
    // down. A radius of 0.35 with 0.2 cells is 1.75, so 2 cells or 0.4 are kept clear.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells, so they grow with the cell size: at 0.2, 64 cells are 2.56
    // square metres and 400 are 16.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The boxes as Recast input. Walkable boxes go in first: where an obstacle
// stands on the ground the merged span then keeps the obstacle's (unwalkable) top.
struct Geometry {
    TriangleSoup ground, obstacles;
    std::vector<Footprint> footprints;
};

Geometry Gather(const std::vector<NavMeshBox>& boxes) {
    Geometry g;
    for (const NavMeshBox& box : boxes) {
        AppendBox(box, box.walkable ? g.ground : g.obstacles);
        if (!box.walkable) g.footprints.push_back(FootprintOf(box));
    }
    return g;
}

// Needs at least one vertex, since the bounds start from the first; Build returns earlier when
// there is no ground.
rcConfig ConfigFor(const Geometry& g, const NavMeshBuildSettings& settings) {
    std::vector<float> all = g.ground.verts;
    all.insert(all.end(), g.obstacles.verts.begin(), g.obstacles.verts.end());
    float bmin[3], bmax[3];
    rcCalcBounds(all.data(), static_cast<int>(all.size() / 3), bmin, bmax);
    bmax[1] += settings.agentHeight;  // room above the highest surface
    // Span tops are rounded up to whole cells from the grid's floor. Starting
    // the grid just above a cell boundary keeps surfaces at whole multiples of
    // the cell height (the usual case) from rounding up a full cell.
    bmin[1] = (std::floor(bmin[1] / settings.cellHeight) - 1.0f) * settings.cellHeight + kHeightBias;
    return MakeConfig(settings, bmin, bmax);
}

// What one build hands from phase to phase. Each phase returns why it
// failed, or null.
struct Pipeline {
    // Keeps a reference to the settings, which must outlive the pipeline.
    Pipeline(const NavMeshBuildSettings& s, const rcConfig& c) : settings(s), cfg(c) {}

    const NavMeshBuildSettings& settings;
    rcConfig cfg;
    BuildContext ctx;
    RcPtr<rcHeightfield> solid;
    RcPtr<rcCompactHeightfield> chf;
    RcPtr<rcContourSet> contours;
    RcPtr<rcPolyMesh> polys;
    RcPtr<rcPolyMeshDetail> detail;
};

// `areas` must already hold one entry per triangle. The last argument is a merge threshold: where
// span tops differ by no more than the climb, the walkable area wins, so a low obstacle can still
// look walkable until BuildRegions clears its footprint.
bool RasteriseSoup(Pipeline& p, TriangleSoup& soup, int tris) {
    return rcRasterizeTriangles(&p.ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3), soup.tris.data(),
                                soup.areas.data(), tris, *p.solid, p.cfg.walkableClimb);
}

const char* Rasterise(Pipeline& p, Geometry& g) {
    const rcConfig& cfg = p.cfg;
    p.solid.reset(rcAllocHeightfield());
    if (!rcCreateHeightfield(&p.ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return "heightfield allocation failed";
    }
    const int groundTris = static_cast<int>(g.ground.tris.size() / 3);
    // Triangles start unwalkable and only those within the slope limit are raised, so the sides
    // and underside of a level ground box stay unwalkable.
    g.ground.areas.assign(static_cast<size_t>(groundTris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&p.ctx, cfg.walkableSlopeAngle, g.ground.verts.data(),
                            static_cast<int>(g.ground.verts.size() / 3), g.ground.tris.data(), groundTris,
                            g.ground.areas.data());
    bool ok = RasteriseSoup(p, g.ground, groundTris);
    const int obstacleTris = static_cast<int>(g.obstacles.tris.size() / 3);
    if (ok && obstacleTris > 0) {
        g.obstacles.areas.assign(static_cast<size_t>(obstacleTris), RC_NULL_AREA);
        ok = RasteriseSoup(p, g.obstacles, obstacleTris);
    }
    return ok ? nullptr : "rasterisation failed";
}

// The order matters: the first filter can make spans walkable again, and the next two then remove
// ledges and spots with too little headroom, including among those.
void Filter(Pipeline& p) {
    rcFilterLowHangingWalkableObstacles(&p.ctx, p.cfg.walkableClimb, *p.solid);
    rcFilterLedgeSpans(&p.ctx, p.cfg.walkableHeight, p.cfg.walkableClimb, *p.solid);
    rcFilterWalkableLowHeightSpans(&p.ctx, p.cfg.walkableHeight, *p.solid);
}

const char* BuildRegions(Pipeline& p, const std::vector<Footprint>& footprints) {
    const rcConfig& cfg = p.cfg;
    p.chf.reset(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&p.ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.chf)) {
        return "compact heightfield failed";
    }
    // Rasterised boxes are hollow: clear what lies inside each obstacle, and
    // just below it, before the erosion keeps agents a radius away from it.
    for (const Footprint& f : footprints) {
        // Such a box leaves two points, six floats, and a polygon needs three.
        if (f.verts.size() < 9) continue;  // seen edge-on from above
        // The extra cell at the top catches surfaces that were rounded up. With the floor at
        // -0.098, a top at 0.35 is 4.48 cells up and stored as 5; a limit of 0.35 falls in cell 4
        // and would miss it, while 0.45 reaches cell 5.
        rcMarkConvexPolyArea(&p.ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3),
                             f.minY - p.settings.agentMaxClimb, f.maxY + cfg.ch, RC_NULL_AREA, *p.chf);
    }
    // Erosion must follow the carving, or obstacles would get no margin, and the regions grow from
    // the distance field computed just before them.
    if (!rcErodeWalkableArea(&p.ctx, cfg.walkableRadius, *p.chf) || !rcBuildDistanceField(&p.ctx, *p.chf) ||
        !rcBuildRegions(&p.ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return "region building failed";
    }
    // Later phases read only the compact field, so the solid one can go early to lower peak
    // memory.
    p.solid.reset();
    return nullptr;
}

// Contours, then polygons, then the detail mesh over them.
const char* BuildPolygons(Pipeline& p) {
    const rcConfig& cfg = p.cfg;
    p.contours.reset(rcAllocContourSet());
    p.polys.reset(rcAllocPolyMesh());
    p.detail.reset(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&p.ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.contours) ||
        !rcBuildPolyMesh(&p.ctx, *p.contours, cfg.maxVertsPerPoly, *p.polys) ||
        !rcBuildPolyMeshDetail(&p.ctx, *p.polys, *p.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.detail)) {
        return "polygon mesh building failed";
    }
    rcPolyMesh& polys = *p.polys;
    // Recast reports success even for an empty result, so this is checked separately.
    if (polys.npolys == 0) return "no walkable area left after carving";
    for (int i = 0; i < polys.npolys; ++i) {
        if (polys.areas[i] == RC_WALKABLE_AREA) polys.flags[i] = kWalkFlag;
    }
    return nullptr;
}

// The pointers are borrowed from the pipeline's meshes, so the result must be used while those
// live. The agent's sizes are passed in world units, not in the cell counts of the config.
dtNavMeshCreateParams DetourParams(const Pipeline& p) {
    const rcPolyMesh& polys = *p.polys;
    const rcPolyMeshDetail& detail = *p.detail;
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = p.settings.agentHeight;
    params.walkableRadius = p.settings.agentRadius;
    params.walkableClimb = p.settings.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = p.cfg.cs;
    params.ch = p.cfg.ch;
    params.buildBvTree = true;
    return params;
}

// One tile of Detour data from the polygons; the mesh owns the data once it takes it.
const char* CreateDetourMesh(const Pipeline& p, NavMeshPtr& out) {
    dtNavMeshCreateParams params = DetourParams(p);
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return "navigation data creation failed (too many vertices?)";
    }
    NavMeshPtr mesh(new NavMeshImpl);
    // With this flag the mesh frees the buffer itself, but only once init has succeeded; after a
    // failure it must be freed here.
    if (dtStatusFailed(mesh->mesh.init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return "navigation mesh init failed";
    }
    // Set only on success, so the caller's pointer stays null after a failure.
    out = std::move(mesh);
    return nullptr;
}

}  // namespace

NavMeshBuilder::Result NavMeshBuilder::Build(const std::vector<NavMeshBox>& boxes,
                                             const NavMeshBuildSettings& settings) {
    Result result;
    Geometry geometry = Gather(boxes);
    if (geometry.ground.tris.empty()) {
        result.error = "no walkable geometry";
        return result;
    }
    Pipeline p(settings, ConfigFor(geometry, settings));
    // Stored before the phases run, so it is also filled in when one of them fails.
    result.cellSize = p.cfg.cs;
    const char* error = Rasterise(p, geometry);
    if (error == nullptr) {
        Filter(p);
        error = BuildRegions(p, geometry.footprints);
    }
    if (error == nullptr) error = BuildPolygons(p);
    if (error == nullptr) error = CreateDetourMesh(p, result.mesh);
    if (error != nullptr) {
        result.error = error;
        return result;
    }
    result.polygonCount = p.polys->npolys;
    return result;
}

}  // namespace eng
