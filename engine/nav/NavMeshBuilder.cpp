/*
 * Turns a list of oriented boxes into a single-tile Detour navigation mesh by running Recast's
 * stages in order. Build sorts the boxes into ground and obstacle triangles through AppendBox and
 * keeps a Footprint of each obstacle for carving later. MakeConfig converts settings in world
 * units into cell counts that drive the heightfield, regions, contours and polygons. The stages
 * feed one another, so their order is fixed, and a failure reported by one returns early with a
 * message in `error` and no mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace eng {

// Detour allocates the mesh, so it has to go back through dtFreeNavMesh rather than `delete`.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Polygons carry this flag so the default query filter accepts them.
constexpr unsigned short kWalkFlag = 1;
// Detour's own limit is also 6; dtCreateNavMeshData rejects a larger value.
constexpr int kMaxVertsPerPoly = 6;
constexpr float kHeightBias = 0.002f;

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
        if (category == RC_LOG_ERROR) Log::Warning("Recast: {}", std::string_view(msg, static_cast<size_t>(len)));
    }
};

// Three floats per vertex, three indices per triangle, one area per triangle. Build fills `areas`
// once all boxes are in.
struct TriangleSoup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// The eight corners and twelve triangles of a box, each wound so that its
// normal points out of the box (Recast reads "up" from the winding).
void AppendBox(const NavMeshBox& box, TriangleSoup& soup) {
    const int base = static_cast<int>(soup.verts.size() / 3);
    std::array<Vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of `i` choose the side in x, y and z, so corner 5 is (+, -, +). kFaces
        // relies on this numbering.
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
            // Compares the normal with the direction from the box's middle, so mirroring
            // transforms come out right too. For an untransformed unit box, triangle 2, 3, 7 of
            // the top has normal (0, -1, 0), the product is -0.5, and it is stored as 2, 7, 3.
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

// Projects the corners onto the ground plane, so a Vec2's y holds world z here. A tilted box can
// give a hull of up to six points.
Footprint FootprintOf(const NavMeshBox& box) {
    std::vector<Vec2> points;
    Footprint f;
    f.minY = std::numeric_limits<float>::max();
    f.maxY = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const Vec3 corner(box.localToWorld * Vec4(box.center + sign * box.size, 1.0f));
        points.emplace_back(corner.x, corner.z);
        f.minY = std::min(f.minY, corner.y);
        f.maxY = std::max(f.maxY, corner.y);
    }
    std::sort(points.begin(), points.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull;  // monotone chain: lower then upper half
    for (int pass = 0; pass < 2; ++pass) {
        // Keeps the second pass from popping points that belong to the first half.
        const size_t start = hull.size();
        // A cross product of 0 or less pops, which drops collinear points and duplicates too: an
        // upright box projects its corners in pairs and ends with four points.
        for (const Vec2& p : points) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    for (const Vec2& p : hull) f.verts.insert(f.verts.end(), {p.x, 0.0f, p.y});
    return f;
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    const float extent = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // Cells grow once the wider side passes cellSize * maxGridCells, 409.6 with the defaults; a
    // side of 1000 gives cells of about 0.49.
    cfg.cs = std::max(s.cellSize, extent / static_cast<float>(std::max(s.maxGridCells, 16)));
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the agent is never taken as smaller or
    // more able than set. The defaults give a height of 18 cells, a climb of 4 and, from 0.35 /
    // 0.2 = 1.75, a radius of 2 cells or 0.4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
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

}  // namespace

NavMeshBuilder::Result NavMeshBuilder::Build(const std::vector<NavMeshBox>& boxes,
                                             const NavMeshBuildSettings& settings) {
    Result result;
    // Walkable boxes go in first: where an obstacle stands on the ground the
    // merged span then keeps the obstacle's (unwalkable) top.
    TriangleSoup ground, obstacles;
    std::vector<Footprint> footprints;
    for (const NavMeshBox& box : boxes) {
        AppendBox(box, box.walkable ? ground : obstacles);
        if (!box.walkable) footprints.push_back(FootprintOf(box));
    }
    if (ground.tris.empty()) {
        result.error = "no walkable geometry";
        return result;
    }
    std::vector<float> all = ground.verts;
    all.insert(all.end(), obstacles.verts.begin(), obstacles.verts.end());
    float bmin[3], bmax[3];
    rcCalcBounds(all.data(), static_cast<int>(all.size() / 3), bmin, bmax);
    bmax[1] += settings.agentHeight;  // room above the highest surface
    // Span tops are rounded up to whole cells from the grid's floor. Starting
    // the grid just above a cell boundary keeps surfaces at whole multiples of
    // the cell height (the usual case) from rounding up a full cell.
    bmin[1] = (std::floor(bmin[1] / settings.cellHeight) - 1.0f) * settings.cellHeight + kHeightBias;

    rcConfig cfg = MakeConfig(settings, bmin, bmax);
    result.cellSize = cfg.cs;
    BuildContext ctx;

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        result.error = "heightfield allocation failed";
        return result;
    }
    const int groundTris = static_cast<int>(ground.tris.size() / 3);
    // rcMarkWalkableTriangles marks the triangles within the slope limit and leaves the rest as
    // they are, so they must start as RC_NULL_AREA.
    ground.areas.assign(static_cast<size_t>(groundTris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, ground.verts.data(), static_cast<int>(ground.verts.size() / 3),
                            ground.tris.data(), groundTris, ground.areas.data());
    bool ok = rcRasterizeTriangles(&ctx, ground.verts.data(), static_cast<int>(ground.verts.size() / 3),
                                   ground.tris.data(), ground.areas.data(), groundTris, *solid, cfg.walkableClimb);
    const int obstacleTris = static_cast<int>(obstacles.tris.size() / 3);
    if (ok && obstacleTris > 0) {
        obstacles.areas.assign(static_cast<size_t>(obstacleTris), RC_NULL_AREA);
        ok = rcRasterizeTriangles(&ctx, obstacles.verts.data(), static_cast<int>(obstacles.verts.size() / 3),
                                  obstacles.tris.data(), obstacles.areas.data(), obstacleTris, *solid,
                                  cfg.walkableClimb);
    }
    if (!ok) {
        result.error = "rasterisation failed";
        return result;
    }
    // This filter can turn spans walkable again, so the ledge filter has to run after it, and so
    // does the carving of obstacles.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        result.error = "compact heightfield failed";
        return result;
    }
    // Rasterised boxes are hollow: clear what lies inside each obstacle, and
    // just below it, before the erosion keeps agents a radius away from it.
    for (const Footprint& f : footprints) {
        if (f.verts.size() < 9) continue;  // seen edge-on from above
        // With the default settings an obstacle from 0 to 1 clears spans between -0.4 and 1.1; the
        // extra cell covers tops that were rounded up.
        rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3),
                             f.minY - settings.agentMaxClimb, f.maxY + cfg.ch, RC_NULL_AREA, *chf);
    }
    // Regions grow from the distance field, which must measure the area already eroded. The `||`
    // chain keeps that order and stops at the first failure.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        result.error = "region building failed";
        return result;
    }
    solid.reset();

    RcPtr<rcContourSet> contours(rcAllocContourSet());
    RcPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        result.error = "polygon mesh building failed";
        return result;
    }
    // Happens when obstacles or the erosion use up the ground, as with a strip narrower than twice
    // the agent radius.
    if (polys->npolys == 0) {
        result.error = "no walkable area left after carving";
        return result;
    }
    // rcBuildPolyMesh leaves the flags at 0, which no include mask of a query filter matches.
    for (int i = 0; i < polys->npolys; ++i) {
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, not the cell counts held in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // Polygon vertices are stored in cells relative to `bmin`, so the bounds, `cs` and `ch` must
    // be those the polygons were built with.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        result.error = "navigation data creation failed (too many vertices?)";
        return result;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands `data` to the mesh only when init succeeds; after a failure it is
    // still ours to free.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        result.error = "navigation mesh init failed";
        return result;
    }
    result.mesh = std::move(mesh);
    result.polygonCount = polys->npolys;
    return result;
}

}  // namespace eng
