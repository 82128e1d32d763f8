/*
 * Returns a fixed factor or a blend of two screen ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    const float rx = screen.x / std::max(referenceResolution.x, 1.0f);
    const float ry = screen.y / std::max(referenceResolution.y, 1.0f);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at t 0.5 give 1, where a linear blend would give 1.25.
    return std::exp(std::log(rx) * (1 - t) + std::log(ry) * t);
}

}  // namespace eng
