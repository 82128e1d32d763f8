#pragma once
// Where on screen the sky needs drawing. Below the horizon it is the horizon
// colour, which the camera's clear paints for nothing; so the sky pass covers
// only the part of the viewport whose view rays point up. A view ray's height
// is linear in normalised device x and y (the ray runs from the near point to
// the far point of a pixel), so that part is the viewport cut by one line.
#include "engine/math/Types.h"

#include <vector>

namespace eng {

class SkyArea {
public:
    // Corners, counter-clockwise in normalised device coordinates, of the
    // convex part of [-1, 1]² looking above the horizon; empty when none does.
    static std::vector<Vec2> AboveHorizon(const Mat4& inverseViewProjection);
    // The height of the view ray through a point of the viewport (any scale).
    static float RayHeight(const Mat4& inverseViewProjection, const Vec2& ndc);
};

}  // namespace eng
