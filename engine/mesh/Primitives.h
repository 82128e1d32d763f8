#pragma once
// Low-poly solids that characters and props are assembled from. Every solid is
// centred on the origin with its axis along +Y; the flat shapes (plane, disc)
// lie in the XZ plane and face +Y. Triangles wind counter-clockwise seen from
// outside, as MeshData asks; in the left-handed world that makes
// cross(c - a, b - a) the outward normal. Every solid (box, sphere, capsule,
// cylinder, frustum, cone) is closed: each edge is shared by two triangles.
#include "engine/mesh/MeshData.h"

namespace eng {

// Flat: one normal per face (the faceted look). Smooth: normals follow the
// curved surface; hard edges (cylinder rims, box corners excepted) stay hard.
enum class Shading { Flat, Smooth };

namespace Primitives {

MeshData Box(const Vec3& size, const Color& color, Shading shading = Shading::Flat);
MeshData Sphere(float radius, const Color& color, int segments = 8, int rings = 6, Shading shading = Shading::Smooth);
// `height` is the whole length, caps included; it is at least 2 * radius.
MeshData Capsule(float radius, float height, const Color& color, int segments = 8, int capRings = 2,
                 Shading shading = Shading::Smooth);
MeshData Cylinder(float radius, float height, const Color& color, int segments = 8, Shading shading = Shading::Smooth);
// A cylinder whose ends differ (limbs that taper); a top radius of 0 is a cone.
MeshData Frustum(float bottomRadius, float topRadius, float height, const Color& color, int segments = 8,
                 Shading shading = Shading::Smooth);
MeshData Cone(float radius, float height, const Color& color, int segments = 8, Shading shading = Shading::Smooth);
// One-sided quad of width (x) by depth (z).
MeshData Plane(float width, float depth, const Color& color);
// One-sided disc; 3 segments make a triangle, 4 a diamond.
MeshData Disc(float radius, const Color& color, int segments = 12);

// Gives every triangle its own vertices with the face normal.
void Flatten(MeshData& mesh);

}  // namespace Primitives
}  // namespace eng
