// Primitive solids: closed, wound outwards, with outward normals and the asked size.
#include "engine/mesh/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using eng::Color;
using eng::MeshData;
using eng::Shading;
using eng::Vec3;
namespace Primitives = eng::Primitives;

namespace {

const Color kRed{1, 0, 0, 1};

// One shape to build and what it must measure. The size is the full extent along each axis, not a
// radius or half extent. An open shape skips the edge check and is tested for facing up instead.
struct Case {
    std::string name;
    std::function<MeshData(Shading)> build;
    Vec3 expectedSize;
    bool closed;
};

// The round shapes use 8 or 16 segments, multiples of four, so a ring with a vertex on the x axis
// also has one on the z axis and the bounds reach the full diameter. A count such as 6 would fall
// short on one axis and fail the size check. The capsule's 1.5 is its whole height, round ends
// included. Plane and Disc ignore the shading they are given.
std::vector<Case> Cases() {
    return {
        {"Box", [](Shading s) { return Primitives::Box(Vec3(1, 2, 3), kRed, s); }, Vec3(1, 2, 3), true},
        {"Sphere", [](Shading s) { return Primitives::Sphere(0.5f, kRed, 8, 6, s); }, Vec3(1, 1, 1), true},
        {"Capsule", [](Shading s) { return Primitives::Capsule(0.25f, 1.5f, kRed, 8, 2, s); }, Vec3(0.5f, 1.5f, 0.5f),
         true},
        {"Cylinder", [](Shading s) { return Primitives::Cylinder(0.3f, 0.8f, kRed, 8, s); }, Vec3(0.6f, 0.8f, 0.6f),
         true},
        {"Frustum", [](Shading s) { return Primitives::Frustum(0.3f, 0.1f, 0.8f, kRed, 8, s); }, Vec3(0.6f, 0.8f, 0.6f),
         true},
        {"Cone", [](Shading s) { return Primitives::Cone(0.4f, 1.0f, kRed, 8, s); }, Vec3(0.8f, 1.0f, 0.8f), true},
        {"Plane", [](Shading) { return Primitives::Plane(2, 3, kRed); }, Vec3(2, 0, 3), false},
        {"Disc", [](Shading) { return Primitives::Disc(0.5f, kRed, 16); }, Vec3(1, 0, 1), false},
    };
}

// Positions are welded so that flat shading (split vertices) still counts as closed.
using Key = std::tuple<long, long, long>;
// Coordinates snap to a grid of 1e-4, so 0.5 becomes 5000, and 0 and -0 give the same key. Shapes
// tested here must have details well above that step, or separate vertices would merge.
Key Weld(const Vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Every directed edge of a closed, consistently wound mesh meets its reverse exactly once.
bool ClosedAndConsistent(const MeshData& m, std::string& why) {
    // The pair is ordered, so a to b and b to a are counted apart. Two neighbours wound the same
    // way cross their shared edge in opposite directions.
    std::map<std::pair<Key, Key>, int> directed;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key a = Weld(m.vertices[m.indices[t + e]].position);
            const Key b = Weld(m.vertices[m.indices[t + (e + 1) % 3]].position);
            if (a == b) continue;  // a zero-length edge of a degenerate triangle
            ++directed[{a, b}];
        }
    }
    // A missing reverse means a hole or a border. A count of 2 means two triangles run along the
    // edge in the same direction, so one is flipped or too many faces meet there. Only the first
    // bad edge is reported.
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) {
            why = "edge used " + std::to_string(count) + " times, reverse " +
                  std::to_string(reverse == directed.end() ? 0 : reverse->second);
            return false;
        }
    }
    return true;
}

// The parameter is the shading, so the whole list of shapes is built once with split and once with
// shared vertices.
class PrimitiveShapes : public ::testing::TestWithParam<Shading> {};

TEST_P(PrimitiveShapes, AreClosedWoundOutwardsAndSized) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const MeshData m = c.build(GetParam());
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // This must come before the edge and winding checks, which index the vertex array without
        // a bounds check. Being an ASSERT, a bad index ends the test for the remaining shapes too.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());

        std::string why;
        if (c.closed) {
            EXPECT_TRUE(ClosedAndConsistent(m, why)) << why;
        }

        Vec3 lo, hi;
        m.Bounds(lo, hi);
        EXPECT_NEAR(hi.x - lo.x, c.expectedSize.x, 1e-4f);
        EXPECT_NEAR(hi.y - lo.y, c.expectedSize.y, 1e-4f);
        EXPECT_NEAR(hi.z - lo.z, c.expectedSize.z, 1e-4f);
        // The sum of both corners is twice the centre, so it is zero for a centred shape.
        EXPECT_NEAR(glm::length(lo + hi), 0.0f, 1e-4f) << "centred on the origin";

        // Each face must turn away from this point. The closed shapes are convex and centred, so
        // the origin is inside them. A flat shape contains the origin in its own plane, where the
        // dot product would be 0, so a point one unit below is used.
        const Vec3 outside = c.closed ? Vec3(0) : Vec3(0, -1, 0);  // flat shapes face +Y
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const eng::Vertex& a = m.vertices[m.indices[t]];
            const eng::Vertex& b = m.vertices[m.indices[t + 1]];
            const eng::Vertex& v = m.vertices[m.indices[t + 2]];
            // Counter-clockwise seen from outside in a left-handed world.
            const Vec3 face = glm::cross(v.position - a.position, b.position - a.position);
            // The cross product's length is twice the area; a triangle with almost none has no
            // usable direction to compare.
            if (glm::length(face) < 1e-8f) continue;
            const Vec3 centroid = (a.position + b.position + v.position) / 3.0f;
            ASSERT_GT(glm::dot(face, centroid - outside), 0.0f) << "triangle " << t / 3 << " winds inwards";
            for (const eng::Vertex* p : {&a, &b, &v}) {
                ASSERT_NEAR(glm::length(p->normal), 1.0f, 1e-4f);
                // A smooth normal may lean away from its face, but by less than 90 degrees.
                ASSERT_GT(glm::dot(p->normal, face), 0.0f) << "normal disagrees with its face";
                ASSERT_EQ(p->color, kRed);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shadings, PrimitiveShapes, ::testing::Values(Shading::Flat, Shading::Smooth),
                         [](const auto& info) { return info.param == Shading::Flat ? "Flat" : "Smooth"; });

TEST(Primitives, FlatShadingSplitsFacesAndSmoothShadingFollowsTheSurface) {
    const MeshData flat = Primitives::Sphere(1, kRed, 8, 6, Shading::Flat);
    const MeshData smooth = Primitives::Sphere(1, kRed, 8, 6, Shading::Smooth);
    EXPECT_EQ(flat.triangleCount(), smooth.triangleCount());
    // No vertex is shared: 80 triangles give 240 indices and 240 vertices.
    EXPECT_EQ(flat.vertices.size(), flat.indices.size());
    for (const eng::Vertex& v : smooth.vertices) {
        // On a unit sphere round the origin the position is also the true normal; 0.99 allows
        // about 8 degrees of deviation.
        EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.99f);
    }
    // A flat triangle's three normals agree; on a smooth sphere they differ.
    EXPECT_EQ(flat.vertices[0].normal, flat.vertices[1].normal);
}

TEST(Primitives, TriangleCountsStayLowPoly) {
    // segments * (2 * rings - 2) for a UV sphere; a cylinder is two caps and a side.
    EXPECT_EQ(Primitives::Sphere(1, kRed, 8, 6).triangleCount(), 80u);
    // With 6 segments each cap has 6 triangles and the side has 6 quads, so 6 + 6 + 12 = 24. The
    // cone has one cap and a side that ends in a point, so 6 + 6 = 12.
    EXPECT_EQ(Primitives::Cylinder(1, 1, kRed, 6).triangleCount(), 24u);
    EXPECT_EQ(Primitives::Cone(1, 1, kRed, 6).triangleCount(), 12u);
    EXPECT_EQ(Primitives::Box(Vec3(1), kRed).triangleCount(), 12u);
    EXPECT_EQ(Primitives::Disc(1, kRed, 3).triangleCount(), 3u);
}

}  // namespace
