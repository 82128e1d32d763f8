#pragma once
// The solid parts of the carving cookie, cut along rays from its middle: a slab between an inner and an outer edge
// (each a distance from the middle by angle) from one angle to another, as a mesh (top, bottom, both edges and the
// two cut faces) and as boxes for physics that stay inside it, so that neighbouring parts never overlap.
#include "engine/math/Types.h"
#include "engine/mesh/MeshData.h"

#include <functional>
#include <vector>

namespace vorn {

struct CookieSlabOptions {
    float from = 0, to = 0;             // degrees, to > from
    std::function<float(float)> inner;  // distance from the middle by angle; 0 for a slab to the middle
    std::function<float(float)> outer;
    // Angles strictly between `from` and `to` where an edge has a corner (the mesh needs a seam there).
    std::vector<float> corners;
    float thickness = 0.01f;
    eng::Color top{1, 1, 1, 1};
    eng::Color side{1, 1, 1, 1};
};

struct CookieHullBox {
    eng::Vec3 centre;  // in the cookie's space, the slab's bottom at y = 0
    float yaw;         // degrees about y; the box's z runs along the ray
    eng::Vec3 size;
};

class CookieSlab {
public:
    // The longest arc, in degrees, that one flat facet of a curved edge covers.
    static constexpr float kMaxFacetDegrees = 6;
    // The longest arc one physics box covers: short along a ring, so the boxes follow its curve; long in a slab to
    // the middle, whose boxes are narrow at their inner end.
    static constexpr float kMaxBoxDegrees = 15;
    static constexpr float kMaxBoxDegreesToTheMiddle = 40;
    // A slab to the middle keeps its boxes this share of its outer edge off the middle, where every such slab meets,
    // and makes them as wide as it is half way out and a little more: neighbours overlap there, so set free
    // together (the cracked centre) they push each other apart.
    static constexpr float kMiddleKeepOff = 0.3f;
    static constexpr float kCrackOverlap = 0.003f;
    // Room left between the boxes of neighbouring parts.
    static constexpr float kHullGap = 0.002f;
    // The boxes stop this far under the top: a needle resting on the cookie never touches them, so moving it
    // over the cookie starts and ends no trigger pairs with the parts themselves.
    static constexpr float kHullTopClearance = 0.004f;

    static eng::MeshData Mesh(const CookieSlabOptions& slab);
    static std::vector<CookieHullBox> Hull(const CookieSlabOptions& slab);
    // The angles the mesh is cut at, ends and corners included, ascending.
    static std::vector<float> Seams(const CookieSlabOptions& slab);
};

}  // namespace vorn
