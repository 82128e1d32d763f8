#pragma once
// An axis-aligned rectangle: min corner and max corner, y up.
#include "engine/math/Types.h"

#include <algorithm>

namespace eng {

struct UiRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static UiRect FromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }

    Vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    UiRect Intersect(const UiRect& o) const {
        return {Vec2(std::max(min.x, o.min.x), std::max(min.y, o.min.y)),
                Vec2(std::min(max.x, o.max.x), std::min(max.y, o.max.y))};
    }
    // The point at normalised coordinates (0, 0 = min; 1, 1 = max).
    Vec2 PointAt(Vec2 normalized) const { return min + normalized * size(); }
};

}  // namespace eng
