#pragma once
// A screen-space surface drawn over the 3D view. Its rectangle is the screen
// above its bottom inset (Screen::bottomInset, e.g. a banner) divided by the
// scale factor (from a CanvasScaler on the same object), so children lay out
// in reference units while world positions are pixels.
// Canvases draw in ascending sorting order: a higher order is on top.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace eng {

class RectTransform;

class Canvas final : public Component {
public:
    int sortingOrder = 0;
    // Covers the whole screen, inset or not: what the phone itself draws (the banner, an advert).
    bool ignoreScreenInsets = false;

    // Pixels per reference unit.
    float scaleFactor() const;
    RectTransform& rectTransform() const;
    // A canvas below another canvas is drawn as part of the outer one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Matches the rectangle and Transform to the current screen size.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
