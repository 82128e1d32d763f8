/*
 * Turns one slab description into a mesh to draw and a set of boxes for physics. Mesh asks Seams
 * where to cut the arc, then builds each facet from quads that AddTri orients, and closes the two
 * ends with AddCut. Hull samples the edges on its own and shares no cuts with the mesh. The inner
 * and outer functions are called repeatedly for the same angles, so they must give the same answer
 * each time.
 */
#include "content/prefabs/CookieSlab.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vorn {
namespace {

using eng::Vec3;

constexpr float kPi = 3.14159265358979f;

float Radians(float degrees) { return degrees * kPi / 180; }
// Angles run from x toward z: 0 degrees lies on +x, 90 on +z.
Vec3 Ray(float degrees, float r, float y) {
    return {std::cos(Radians(degrees)) * r, y, std::sin(Radians(degrees)) * r};
}

// One face triangle turned so that its normal points along `outward`; a degenerate one is left out.
void AddTri(eng::MeshData& m, Vec3 a, Vec3 b, Vec3 c, const Vec3& outward, const eng::Color& color) {
    // Twice the triangle's area in length. The cross product is taken c before b, which fixes the
    // winding; swapping b and c below flips both together.
    Vec3 n = glm::cross(c - a, b - a);
    const float len = glm::length(n);
    // Where the inner radius is 0 two corners of a quad meet and one of its triangles collapses;
    // dropping it also avoids dividing by zero.
    if (len < 1e-10f) return;
    if (glm::dot(n, outward) < 0) {
        std::swap(b, c);
        n = -n;
    }
    n /= len;
    // Vertices are never shared between triangles, so every face keeps its own flat normal.
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c}) m.vertices.push_back({p, n, color});
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
}

// The corners must go round the quad in order, in either direction, as the split runs from a to c.
void AddQuad(eng::MeshData& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
             const eng::Color& color) {
    AddTri(m, a, b, c, outward, color);
    AddTri(m, a, c, d, outward, color);
}

// The cut face at `degrees`, facing along `facing` (away from the slab).
void AddCut(eng::MeshData& m, const CookieSlabOptions& s, float degrees, float facing) {
    const float ri = s.inner(degrees), ro = s.outer(degrees);
    // Points toward growing angles, hence facing is -1 at the slab's start and 1 at its end.
    const Vec3 tangent(-std::sin(Radians(degrees)), 0, std::cos(Radians(degrees)));
    AddQuad(m, Ray(degrees, ri, 0), Ray(degrees, ro, 0), Ray(degrees, ro, s.thickness), Ray(degrees, ri, s.thickness),
            tangent * facing, s.side);
}

}  // namespace

std::vector<float> CookieSlab::Seams(const CookieSlabOptions& slab) {
    std::vector<float> seams{slab.from};
    for (float c : slab.corners) {
        if (c > slab.from && c < slab.to) seams.push_back(c);
    }
    seams.push_back(slab.to);
    std::sort(seams.begin(), seams.end());
    // Curved stretches are cut into facets no wider than kMaxFacetDegrees.
    std::vector<float> out{seams.front()};
    for (size_t i = 1; i < seams.size(); ++i) {
        const float span = seams[i] - seams[i - 1];
        // A 20 degree span gives 3.33, so 4 facets of 5 degrees. The small subtraction stops
        // rounding from adding a facet to an exact multiple, and the minimum of 1 covers a
        // repeated corner, whose empty facet AddTri drops.
        const int steps = std::max(1, static_cast<int>(std::ceil(span / kMaxFacetDegrees - 1e-4f)));
        for (int k = 1; k <= steps; ++k) out.push_back(seams[i - 1] + span * static_cast<float>(k) / steps);
    }
    return out;
}

eng::MeshData CookieSlab::Mesh(const CookieSlabOptions& s) {
    eng::MeshData m;
    const std::vector<float> seams = Seams(s);
    const Vec3 up(0, 1, 0);
    for (size_t i = 1; i < seams.size(); ++i) {
        const float a = seams[i - 1], b = seams[i];
        const float ia = s.inner(a), ib = s.inner(b), oa = s.outer(a), ob = s.outer(b);
        const float t = s.thickness;
        AddQuad(m, Ray(a, ia, t), Ray(a, oa, t), Ray(b, ob, t), Ray(b, ib, t), up, s.top);
        AddQuad(m, Ray(a, ia, 0), Ray(a, oa, 0), Ray(b, ob, 0), Ray(b, ib, 0), -up, s.side);
        const float mid = (a + b) / 2;
        const Vec3 out = Ray(mid, 1, 0);
        AddQuad(m, Ray(a, oa, 0), Ray(b, ob, 0), Ray(b, ob, t), Ray(a, oa, t), out, s.side);
        // A facet that reaches the middle at both ends has no inner wall.
        if (ia > 0 || ib > 0) AddQuad(m, Ray(a, ia, 0), Ray(b, ib, 0), Ray(b, ib, t), Ray(a, ia, t), -out, s.side);
    }
    AddCut(m, s, s.from, -1);
    AddCut(m, s, s.to, 1);
    return m;
}

// Each box spans a share of the arc, from past the inner edge's farthest point to short of the outer edge's
// nearest, as wide as the arc is at its inner end: it lies inside the slab whatever the edges do in between.
std::vector<CookieHullBox> CookieSlab::Hull(const CookieSlabOptions& s) {
    std::vector<CookieHullBox> boxes;
    const bool toTheMiddle = s.inner((s.from + s.to) / 2) <= 0;
    const float most = toTheMiddle ? kMaxBoxDegreesToTheMiddle : kMaxBoxDegrees;
    // A 50 degree ring piece takes 4 boxes of 12.5 degrees; 90 degrees of a slab to the middle
    // takes 3 of 30.
    const int count = std::max(1, static_cast<int>(std::ceil((s.to - s.from) / most - 1e-4f)));
    const float span = (s.to - s.from) / static_cast<float>(count);
    constexpr int kSamples = 6;
    for (int k = 0; k < count; ++k) {
        const float a = s.from + span * static_cast<float>(k);
        float rin = 0, rout = 1e9f;
        for (int j = 0; j <= kSamples; ++j) {
            const float at = a + span * static_cast<float>(j) / kSamples;
            rin = std::max(rin, s.inner(at));
            rout = std::min(rout, s.outer(at));
        }
        // The samples can step over a corner, where the inner edge may reach farthest, so corners
        // in this share are read as well.
        for (float c : s.corners) {
            if (c >= a && c <= a + span) rin = std::max(rin, s.inner(c));
        }
        if (rin <= 0) rin = kMiddleKeepOff * rout;
        rin += kHullGap;
        rout -= kHullGap;
        const float across = toTheMiddle ? (rin + rout) / 2 : rin;
        // The chord across the share at that distance. A ring box starting at 0.082 over 12.5
        // degrees is 0.0179 wide, less the gap 0.0159.
        const float width = 2 * across * std::sin(Radians(span / 2)) + (toTheMiddle ? kCrackOverlap : -kHullGap);
        // Too little left for a useful box, so a thin slab can yield fewer boxes or none.
        if (rout - rin < 2 * kHullGap || width < 2 * kHullGap) continue;
        const float mid = a + span / 2;
        const float centre = (rin + rout) / 2;
        // A 0.01 slab gets boxes 0.006 high; below 0.008 half the thickness takes over, which
        // keeps the height positive.
        const float height = std::max(s.thickness - kHullTopClearance, s.thickness / 2);
        // Yaw 0 leaves the box's z on +z, which is the ray at 90 degrees, hence 90 - mid.
        boxes.push_back({Ray(mid, centre, height / 2), 90 - mid, Vec3(width, height, rout - rin)});
    }
    return boxes;
}

}  // namespace vorn
