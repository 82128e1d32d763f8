/*
 * Clips the viewport square against the horizon line. Three sampled ray heights give a plane over
 * the screen; the corners are then walked in order, keeping those at or above zero and adding a
 * point where an edge changes sign.
 */
#include "engine/render/SkyArea.h"

namespace eng {

float SkyArea::RayHeight(const Mat4& inverseViewProjection, const Vec2& ndc) {
    const Vec4 nearPoint = inverseViewProjection * Vec4(ndc, -1, 1);
    const Vec4 farPoint = inverseViewProjection * Vec4(ndc, 1, 1);
    // Unprojected points are homogeneous, so each is divided by its own w first.
    return farPoint.y / farPoint.w - nearPoint.y / nearPoint.w;
}

std::vector<Vec2> SkyArea::AboveHorizon(const Mat4& inverseViewProjection) {
    // The height as a plane over the viewport: h(x, y) = h0 + hx x + hy y.
    const float h0 = RayHeight(inverseViewProjection, Vec2(0, 0));
    const float hx = RayHeight(inverseViewProjection, Vec2(1, 0)) - h0;
    const float hy = RayHeight(inverseViewProjection, Vec2(0, 1)) - h0;
    const auto height = [&](const Vec2& p) { return h0 + hx * p.x + hy * p.y; };
    static const Vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<Vec2> out;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = kCorners[i], b = kCorners[(i + 1) % 4];
        const float ha = height(a), hb = height(b);
        if (ha >= 0) out.push_back(a);
        // For ha = 1 and hb = -3 the crossing is 1 / 4 of the way from a to b.
        if ((ha >= 0) != (hb >= 0)) out.push_back(a + (b - a) * (ha / (ha - hb)));
    }
    if (out.size() < 3) out.clear();
    return out;
}

}  // namespace eng
