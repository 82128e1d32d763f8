#pragma once
// Signed distances of the few shapes the drawn icons and portraits are made of, in texture pixels: negative
// inside, zero on the edge. Inline, since a sprite asks for one per texel and layer.
#include "engine/math/Types.h"
#include "engine/ui/SpriteFactory.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace vorn::sdf {

// Distance to the line segment a-b (a stroke of width w is Segment(...) - w / 2).
inline float Segment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// An axis-aligned box of half extents `half`, its corners rounded by `radius`.
inline float Box(eng::Vec2 p, eng::Vec2 centre, eng::Vec2 half, float radius = 0) {
    const eng::Vec2 q = glm::abs(p - centre) - half + eng::Vec2(radius);
    return glm::length(glm::max(q, eng::Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float Circle(eng::Vec2 p, eng::Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

inline float Triangle(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c) {
    return eng::SpriteFactory::PolygonDistance(p, {a, b, c});
}

}  // namespace vorn::sdf
