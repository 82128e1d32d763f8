/*
 * Generates simple solids and flat shapes as indexed triangle meshes centred on the origin. Round
 * shapes describe an outline in the (radius, height) plane and pass it to Lathe, which appends
 * rings of vertices and joins them with triangles. Box and Plane place their corners directly.
 * Sphere, Capsule and Frustum end in Finish, which rebuilds the mesh with one normal per triangle
 * when flat shading is asked for. The direction in which an outline is listed decides which side
 * its triangles face.
 */
#include "engine/mesh/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::Primitives {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A point of a solid of revolution's outline: radius, height and the outline's
// outward normal in the (radius, height) plane.
struct ProfilePoint {
    float r, y, nr, ny;
};

uint32_t Index(const MeshData& m) { return static_cast<uint32_t>(m.vertices.size()); }

void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

// Revolves one outline strip (bottom to top) around +Y. Points in a strip share
// normals; separate strips meet at a hard edge. A point on the axis still gets
// one vertex per segment so that an apex can carry per-segment normals.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& strip, int segments, const Color& color) {
    // Strips can be appended to a mesh that already holds vertices. Point i at segment j is vertex
    // base + i * n + j.
    const uint32_t base = Index(m);
    const auto n = static_cast<uint32_t>(segments);
    const float step = kTau / static_cast<float>(segments);
    for (const ProfilePoint& p : strip) {
        const float half = p.r == 0 ? 0.5f * step : 0.0f;  // apex normals point between the rims
        for (int j = 0; j < segments; ++j) {
            const float a = static_cast<float>(j) * step;
            const float c = std::cos(a), s = std::sin(a);
            const float cn = std::cos(a + half), sn = std::sin(a + half);
            m.vertices.push_back(
                {Vec3(p.r * c, p.y, p.r * s), glm::normalize(Vec3(p.nr * cn, p.ny, p.nr * sn)), color});
        }
    }
    const ProfilePoint* points = strip.data();
    for (uint32_t i = 0; i + 1 < strip.size(); ++i) {
        for (uint32_t j = 0; j < n; ++j) {
            // The modulo closes the seam by reusing the first vertex of the ring: with 8 segments,
            // j = 7 joins to 0.
            const uint32_t a = base + i * n + j, b = base + i * n + (j + 1) % n;
            const uint32_t d = a + n, c = b + n;
            // On the axis a whole ring collapses to one position, so one triangle of each quad
            // would have no area and is left out.
            if (points[i].r != 0) AddTriangle(m, a, b, d);
            // Above a bottom apex the triangle starts at a rather than b, because vertex j of the
            // apex carries the normal midway between segments j and j + 1.
            if (points[i + 1].r != 0) AddTriangle(m, points[i].r != 0 ? b : a, c, d);
        }
    }
}

MeshData Finish(MeshData m, Shading shading) {
    if (shading == Shading::Flat) Flatten(m);
    return m;
}

int AtLeast(int value, int least) { return std::max(value, least); }

}  // namespace

// Gives each triangle three vertices of its own, since a shared vertex can hold just one normal.
// Corner colours are kept, and the vertex count becomes the index count, so a smooth mesh usually
// grows.
void Flatten(MeshData& mesh) {
    std::vector<Vertex> flat;
    flat.reserve(mesh.indices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vertex a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]];
        Vertex c = mesh.vertices[mesh.indices[t + 2]];
        // The c edge comes first because of the winding used here; swapping the operands would
        // turn the normals inward.
        const Vec3 cross = glm::cross(c.position - a.position, b.position - a.position);
        const float len = glm::length(cross);
        // A triangle without area has no direction of its own, so it keeps the normal of its first
        // corner.
        const Vec3 normal = len > 0 ? cross / len : a.normal;
        a.normal = b.normal = c.normal = normal;
        flat.insert(flat.end(), {a, b, c});
    }
    mesh.vertices = std::move(flat);
    mesh.indices.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<uint32_t>(i);
}

MeshData Box(const Vec3& size, const Color& color, Shading shading) {
    // (normal, u, v) with u x v = normal; corners a, b, c, d run from u towards v.
    static const Vec3 kFaces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    const Vec3 half = size * 0.5f;
    MeshData m;
    m.name = "Box";
    // Every face gets its own four vertices, 24 in total, so flat normals need no call to Flatten.
    for (const auto& [normal, u, v] : kFaces) {
        const uint32_t base = Index(m);
        const Vec3 centre = normal * half, du = u * half, dv = v * half;
        for (const Vec3& corner : {centre - du - dv, centre + du - dv, centre + du + dv, centre - du + dv}) {
            // The sign drops the box's proportions, so with a positive size the three faces
            // meeting at a corner share one diagonal normal, such as (1, 1, 1) / sqrt(3).
            const Vec3 n = shading == Shading::Smooth ? glm::normalize(glm::sign(corner)) : normal;
            m.vertices.push_back({corner, n, color});
        }
        // As u x v is the outward normal, the corners are taken in the order 0, 2, 1 to match the
        // winding of Lathe.
        AddTriangle(m, base, base + 2, base + 1);
        AddTriangle(m, base, base + 3, base + 2);
    }
    return m;
}

MeshData Sphere(float radius, const Color& color, int segments, int rings, Shading shading) {
    segments = AtLeast(segments, 3);
    // A single ring would leave just the two poles, and Lathe makes no triangles between two axis
    // points.
    rings = AtLeast(rings, 2);
    MeshData m;
    m.name = "Sphere";
    // The outline is a half circle from the bottom pole to the top one.
    std::vector<ProfilePoint> outline;
    for (int i = 0; i <= rings; ++i) {
        const float phi = -0.5f * std::numbers::pi_v<float> +
                          std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
        // The poles need a radius of exactly 0, which Lathe tests for; the float cosine of a
        // quarter turn is merely close to it.
        const float c = i == 0 || i == rings ? 0.0f : std::cos(phi);
        outline.push_back({radius * c, radius * std::sin(phi), c, std::sin(phi)});
    }
    Lathe(m, outline, segments, color);
    return Finish(std::move(m), shading);
}

MeshData Capsule(float radius, float height, const Color& color, int segments, int capRings, Shading shading) {
    segments = AtLeast(segments, 3);
    capRings = AtLeast(capRings, 1);
    // A height below the diameter is raised to it, making a sphere: radius 0.5 and height 0.6 give
    // height 1 and centre 0.
    height = std::max(height, 2 * radius);
    const float centre = 0.5f * height - radius;  // height of each cap's centre
    std::vector<ProfilePoint> outline;
    const float quarter = 0.5f * std::numbers::pi_v<float>;
    for (int i = 0; i <= capRings; ++i) {
        const float phi = -quarter + quarter * static_cast<float>(i) / static_cast<float>(capRings);
        const float c = i == 0 ? 0.0f : std::cos(phi);
        outline.push_back({radius * c, -centre + radius * std::sin(phi), c, std::sin(phi)});
    }
    // Starts at the upper cap's rim, so the step from the last point of the lower cap to this one
    // forms the straight side.
    for (int i = 0; i <= capRings; ++i) {
        const float phi = quarter * static_cast<float>(i) / static_cast<float>(capRings);
        const float c = i == capRings ? 0.0f : std::cos(phi);
        outline.push_back({radius * c, centre + radius * std::sin(phi), c, std::sin(phi)});
    }
    MeshData m;
    m.name = "Capsule";
    Lathe(m, outline, segments, color);
    return Finish(std::move(m), shading);
}

MeshData Frustum(float bottomRadius, float topRadius, float height, const Color& color, int segments, Shading shading) {
    segments = AtLeast(segments, 3);
    const float h = 0.5f * height;
    // The side's outline normal is perpendicular to its slope.
    const Vec2 side = glm::normalize(Vec2(height, bottomRadius - topRadius));
    MeshData m;
    m.name = "Frustum";
    // Three separate strips keep the rims hard. The bottom cap runs from the axis outwards to face
    // down, while the top cap runs inwards to face up.
    Lathe(m, {{0, -h, 0, -1}, {bottomRadius, -h, 0, -1}}, segments, color);
    // For radii 3 and 0 with height 4, side is (4, 3) / 5 = (0.8, 0.6), tilted upwards as the
    // solid narrows.
    Lathe(m, {{bottomRadius, -h, side.x, side.y}, {topRadius, h, side.x, side.y}}, segments, color);
    if (topRadius > 0) Lathe(m, {{topRadius, h, 0, 1}, {0, h, 0, 1}}, segments, color);
    return Finish(std::move(m), shading);
}

MeshData Cylinder(float radius, float height, const Color& color, int segments, Shading shading) {
    MeshData m = Frustum(radius, radius, height, color, segments, shading);
    m.name = "Cylinder";
    return m;
}

MeshData Cone(float radius, float height, const Color& color, int segments, Shading shading) {
    // With a top radius of 0 the side strip ends on the axis, where Lathe gives the apex one
    // normal per segment, and no top cap is added.
    MeshData m = Frustum(radius, 0, height, color, segments, shading);
    m.name = "Cone";
    return m;
}

MeshData Plane(float width, float depth, const Color& color) {
    MeshData m;
    m.name = "Plane";
    const float x = 0.5f * width, z = 0.5f * depth;
    const Vec3 up(0, 1, 0);
    for (const Vec3& p : {Vec3(-x, 0, -z), Vec3(-x, 0, z), Vec3(x, 0, z), Vec3(x, 0, -z)}) {
        m.vertices.push_back({p, up, color});
    }
    AddTriangle(m, 0, 2, 1);
    AddTriangle(m, 0, 3, 2);
    return m;
}

MeshData Disc(float radius, const Color& color, int segments) {
    segments = AtLeast(segments, 3);
    MeshData m;
    m.name = "Disc";
    // Listed from rim to centre so that the triangles face up, in line with the normal; the
    // reverse order would face them down.
    Lathe(m, {{radius, 0, 0, 1}, {0, 0, 0, 1}}, segments, color);
    return m;
}

}  // namespace eng::Primitives
