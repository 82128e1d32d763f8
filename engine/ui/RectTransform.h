#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of its own size) and an offset
// from the anchors. It drives the object's Transform: the local position is the
// pivot's place in the parent, so world positions of UI objects are screen
// pixels once the canvas above applies its scale. Moving the Transform directly
// (a tween, a reparent) is picked up as a new anchored position.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

#include <array>

namespace eng {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& go);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Common set-ups in one call: anchors, pivot, offset, size.
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
    // Fills the parent, inset by the given margins (left, bottom, right, top).
    void Stretch(Vec4 margins = Vec4(0));
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Own rectangle in local units, relative to the pivot.
    UiRect rect() const;
    Vec2 size() const { return rect().size(); }
    // Corners in world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    // Axis-aligned bounds of the world corners, in screen pixels.
    UiRect screenRect() const;
    // True when the screen point falls inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vec2 screen) const;
    // Screen point to this rectangle's local space (pivot at 0).
    Vec2 ScreenToLocal(Vec2 screen) const;

    // The root canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;

    // Brings the Transform up to date with the anchors and the parent's size.
    // Rect queries do this themselves; the UI pass calls it top-down each frame.
    void Refresh() const;
    // The same for one object whose parent is already up to date (the top-down pass);
    // returns this rectangle's size.
    Vec2 RefreshIn(Vec2 parentSize, Vec2 parentPivot) const;

private:
    friend class UiSystem;

    struct Frame {
        Vec2 size{0, 0};
        Vec2 pivot{0, 0};
    };
    Frame ParentFrame() const;
    Vec2 SizeIn(Vec2 parentSize) const;
    Vec2 ReferencePoint(const Frame& parent) const;
    void Apply(const Frame& parent) const;
    void AdoptTransform(const Frame& parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{0, 0};
    mutable Vec2 written_{0, 0};  // the local position this component last wrote
    mutable bool tracking_ = false;
    bool canvasDriven_ = false;
};

}  // namespace eng
