// The mesh layout that lets the lit shader light a face from its last corner: every triangle must end on a vertex
// carrying its own face normal, keep its corners and winding, and shared corners are copied only when they must be.
#include "engine/mesh/Primitives.h"
#include "engine/render/FlatFaces.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using eng::FlatFaces;
using eng::MeshData;
using eng::Vec3;

// Outward by the mesh's winding (cross(c - a, b - a)), unit length; zero for a triangle without area.
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::cross(c - a, b - a);
    return glm::length(n) > 0 ? glm::normalize(n) : Vec3(0);
}

// A triangle's corners as source vertices, turned to start at the smallest index: the same triangle whichever corner
// the layout made last, and a different one if the winding flipped.
std::array<uint32_t, 3> Canonical(uint32_t a, uint32_t b, uint32_t c) {
    std::array<uint32_t, 3> t{a, b, c};
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return t;
}

void ExpectLaidOutFor(const MeshData& mesh, const FlatFaces& faces) {
    ASSERT_EQ(faces.indices().size(), mesh.indices.size());
    ASSERT_EQ(faces.source().size(), faces.faceNormal().size());
    std::vector<std::array<uint32_t, 3>> before, after;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        before.push_back(Canonical(mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]));
        const uint32_t a = faces.indices()[t], b = faces.indices()[t + 1], c = faces.indices()[t + 2];
        ASSERT_LT(std::max({a, b, c}), faces.source().size());
        const uint32_t sa = faces.source()[a], sb = faces.source()[b], sc = faces.source()[c];
        after.push_back(Canonical(sa, sb, sc));
        const Vec3 n = FaceNormal(mesh.vertices[sa].position, mesh.vertices[sb].position, mesh.vertices[sc].position);
        if (n == Vec3(0)) continue;
        EXPECT_GT(glm::dot(faces.faceNormal()[c], n), 0.9999f) << "triangle " << t / 3 << " of " << mesh.name;
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after) << mesh.name << ": the triangles or their winding changed";
}

TEST(FlatFaces, EveryTriangleEndsOnItsOwnFaceNormalWithItsCornersAndWinding) {
    struct Case {
        std::string name;
        MeshData mesh;
    };
    const eng::Color white(1);
    std::vector<Case> cases = {
        {"flat box", eng::Primitives::Box(Vec3(1, 2, 3), white)},
        {"smooth box", eng::Primitives::Box(Vec3(1), white, eng::Shading::Smooth)},
        {"smooth sphere", eng::Primitives::Sphere(0.5f, white)},
        {"capsule", eng::Primitives::Capsule(0.3f, 1.5f, white)},
        {"cone", eng::Primitives::Cone(0.5f, 1, white)},
        {"disc", eng::Primitives::Disc(1, white, 12)},
        {"plane", eng::Primitives::Plane(4, 6, white)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLaidOutFor(c.mesh, FlatFaces::Arrange(c.mesh));
    }
}

TEST(FlatFaces, MeshesAlreadySplitByFaceGainNoVertex) {
    // A flat box has its own four corners per face, and a disc's fan lies in one plane.
    for (const MeshData& mesh : {eng::Primitives::Box(Vec3(1), eng::Color(1)), eng::Primitives::Disc(1, eng::Color(1))}) {
        SCOPED_TRACE(mesh.name);
        EXPECT_EQ(FlatFaces::Arrange(mesh).source().size(), mesh.vertices.size());
    }
}

TEST(FlatFaces, ATetrahedronSharingFourCornersNeedsNoCopyButAClosedFanDoes) {
    MeshData tetra;
    for (const Vec3& p : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) tetra.vertices.push_back({p, {}});
    tetra.indices = {0, 1, 2, 0, 3, 1, 1, 3, 2, 0, 2, 3};
    const FlatFaces tetraFaces = FlatFaces::Arrange(tetra);
    ExpectLaidOutFor(tetra, tetraFaces);
    EXPECT_EQ(tetraFaces.source().size(), 4u);  // four faces, four corners: one each

    // Five faces round one apex on four rim corners plus the apex: one face has no corner left to end on.
    MeshData pyramid;
    pyramid.vertices.push_back({Vec3(0, 1, 0), {}});
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.5707964f;
        pyramid.vertices.push_back({Vec3(std::cos(a), 0, std::sin(a)), {}});
    }
    pyramid.indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 4, 3};
    const FlatFaces pyramidFaces = FlatFaces::Arrange(pyramid);
    ExpectLaidOutFor(pyramid, pyramidFaces);
    EXPECT_EQ(pyramidFaces.source().size(), 6u);
}

TEST(FlatFaces, ATriangleWithoutAreaKeepsAUsableNormal) {
    MeshData sliver;
    for (const Vec3& p : {Vec3(0), Vec3(1, 0, 0), Vec3(2, 0, 0)}) sliver.vertices.push_back({p, Vec3(0, 1, 0)});
    sliver.indices = {0, 1, 2};
    const FlatFaces faces = FlatFaces::Arrange(sliver);
    ASSERT_EQ(faces.indices().size(), 3u);
    EXPECT_FLOAT_EQ(glm::length(faces.faceNormal()[faces.indices()[2]]), 1.0f);
}

}  // namespace
