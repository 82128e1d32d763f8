#pragma once
// How a canvas maps its reference layout to the screen. With ScaleWithScreenSize
// the factor blends (in log space) between width ratio and height ratio:
// match 0 follows the width, 1 the height.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace eng {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // used by ConstantPixelSize

    float ComputeScaleFactor(Vec2 screenSize) const;
};

}  // namespace eng
