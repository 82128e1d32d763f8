#pragma once
// A dragged view over a larger content rectangle. Released, the content keeps
// its velocity and slows down (inertia); past an edge it is pulled back
// (elastic) or stopped (clamped). Runs in unscaled time so lists scroll while
// the game is paused. Put a RectMask on the viewport to clip the content.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace eng {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when left empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Event<Vec2> onValueChanged;       // the normalised position

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0); }
    bool isDragging() const { return dragging_; }
    // 0 shows the left / bottom end of the content, 1 the right / top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Content bounds in the viewport's local space.
    UiRect ContentBounds() const;
    // How far the content must move to be back inside the limits.
    Vec2 Overshoot(Vec2 extraMove = Vec2(0)) const;
    Vec2 ScreenToViewDelta(Vec2 screenDelta) const;
    void MoveContentTo(Vec2 anchored);

    Vec2 velocity_{0, 0};
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 previousPosition_{0, 0};
    bool dragging_ = false;
};

}  // namespace eng
