#pragma once
// The canvases of the world and the passes over them: layout (rectangles and
// layout groups, top-down) and the walk in draw order that drawing and pointer
// hits share. Installs the UI's frame stages on first use.
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

#include <functional>

namespace eng {

class Canvas;
class Graphic;
class RectTransform;

class UiSystem {
public:
    // One graphic reached by the walk, with what the subtree above it says.
    struct Visit {
        Graphic& graphic;
        float alpha;          // product of the CanvasGroup alphas above
        bool blocksRaycasts;  // false when a CanvasGroup above lets pointers through
        bool clipped;
        UiRect clip;  // screen pixels, when clipped
    };

    // Adds the pointer dispatch (Stage::Pointer) and the canvas pass (Stage::Render,
    // order 100: after the 3D scene at 0, before the present at 1000).
    static void Install();
    static void Register(Canvas& canvas);
    static void Unregister(Canvas& canvas);
    static void UpdateLayout();
    // Every enabled graphic in draw order: canvases by sorting order, then hierarchy order.
    static void ForEachGraphic(const std::function<void(const Visit&)>& visit);

    // The canvas side of a root RectTransform: the whole screen in reference units.
    static void SetCanvasFrame(RectTransform& rt, Vec2 size);
};

}  // namespace eng
