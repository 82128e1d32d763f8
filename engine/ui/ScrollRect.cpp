/*
 * Scrolls content by rewriting its anchored position, either from drag events or from a step run
 * once per frame. Both routes work out a wanted position, correct it with Overshoot, and finish in
 * MoveContentTo, which applies the axis locks and raises the change event. While a drag is active,
 * LateUpdate only samples velocity from the movement; after release it uses that velocity to coast
 * or spring back. Limits are measured in the viewport's local space.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Overstretching costs more the further it goes, never beyond one view size.
float Rubber(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it. With a view of 100, an overshoot of 100
    // gives (1 - 1/1.55) * 100, about 35.5, and the sign of the overshoot is put back last.
    return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped approach towards `target` over roughly `smoothTime`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // A rational approximation of exp(-x), which keeps the step stable for long frames. The caller
    // must carry `speed` from one frame to the next, since it is both read and updated.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return &RectTransform::Of(gameObject());
}

UiRect ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    if (c == nullptr) return {};
    const Mat4 toView = glm::inverse(View()->transform().localToWorldMatrix());
    // Starts inverted, so the first corner replaces both ends. Taking min and max over all corners
    // gives an axis-aligned box even for rotated content.
    UiRect out{Vec2(1e30f), Vec2(-1e30f)};
    for (const Vec3& corner : c->worldCorners()) {
        const Vec2 p(toView * Vec4(corner, 1));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

// `extraMove` tests a move before it is applied. With a view of 0..100 and content of 0..300, a
// move of +20 leaves a gap of 20 at the start, so the result is -20.
Vec2 ScrollRect::Overshoot(Vec2 extraMove) const {
    const UiRect view = View()->rect();
    UiRect bounds = ContentBounds();
    bounds.min += extraMove;
    bounds.max += extraMove;
    Vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        if (bounds.size()[a] <= view.size()[a]) {
            // A short content rests at the start: left edge, or top edge.
            out[a] = a == 0 ? view.min.x - bounds.min.x : view.max.y - bounds.max.y;
        } else if (bounds.min[a] > view.min[a]) {
            out[a] = view.min[a] - bounds.min[a];
        } else if (bounds.max[a] < view.max[a]) {
            out[a] = view.max[a] - bounds.max[a];
        }
    }
    if (!horizontal) out.x = 0;
    if (!vertical) out.y = 0;
    return out;
}

Vec2 ScrollRect::ScreenToViewDelta(Vec2 d) const {
    const Vec3 scale = View()->transform().lossyScale();
    // Dividing by the scale keeps the content under the pointer: at scale 2, a 10 pixel drag is 5
    // view units. The lower bound avoids dividing by zero.
    return {d.x / std::max(std::abs(scale.x), 1e-6f), d.y / std::max(std::abs(scale.y), 1e-6f)};
}

void ScrollRect::MoveContentTo(Vec2 anchored) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const Vec2 current = c->anchoredPosition();
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    // LateUpdate calls this even when nothing moves, so this test keeps listeners from being
    // invoked without a change. The event follows the move, so the value they get is the new one.
    if (anchored == current) return;
    c->SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (e.button != 0 || !content) return;
    dragging_ = true;
    velocity_ = Vec2(0);
    pointerStart_ = e.pressPosition;  // the content follows the finger from where it went down
    contentStart_ = content->anchoredPosition();
    previousPosition_ = contentStart_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !content) return;
    // Measured from the drag's start, not from the current position, so the rubber effect is not
    // applied again on top of its own result with each event.
    Vec2 target = contentStart_ + ScreenToViewDelta(e.position - pointerStart_);
    const Vec2 current = content->anchoredPosition();
    const Vec2 over = Overshoot(target - current);
    const Vec2 viewSize = View()->size();
    for (int a = 0; a < 2; ++a) {
        if (over[a] == 0) continue;
        if (movementType == MovementType::Elastic) {
            // Adding `over` alone would land exactly on the edge; subtracting the rubber value
            // leaves that much of the overshoot visible.
            target[a] += over[a] - Rubber(over[a], viewSize[a]);
        } else if (movementType == MovementType::Clamped) {
            target[a] += over[a];
        }
    }
    MoveContentTo(target);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.button != 0) return;
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 position = c->anchoredPosition();
    if (dragging_) {
        // Blends in the newest speed by dt * 10, about a sixth at 60 frames per second, so one
        // jerky frame does not decide the release speed.
        if (inertia) velocity_ = glm::mix(velocity_, (position - previousPosition_) / dt, std::min(1.0f, dt * 10));
        previousPosition_ = position;
        return;
    }
    const Vec2 over = Overshoot();
    for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && over[a] != 0) {
            float speed = velocity_[a];
            position[a] = SmoothDamp(position[a], position[a] + over[a], speed, elasticity, dt);
            velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
        } else if (inertia) {
            // The power makes the decay independent of frame rate: two half-second steps at 0.135
            // multiply to the same 0.135 as one full second.
            velocity_[a] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
            position[a] += velocity_[a] * dt;
        } else {
            velocity_[a] = 0;
        }
    }
    if (movementType == MovementType::Clamped) {
        position += Overshoot(position - c->anchoredPosition());
        velocity_ = Vec2(0);
    }
    MoveContentTo(position);
    previousPosition_ = position;
}

}  // namespace eng

namespace eng {

Vec2 ScrollRect::normalizedPosition() const {
    const UiRect view = View()->rect(), bounds = ContentBounds();
    Vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        const float hidden = bounds.size()[a] - view.size()[a];
        if (hidden > 0) out[a] = (view.min[a] - bounds.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const UiRect view = View()->rect(), bounds = ContentBounds();
    Vec2 move(0);
    for (int a = 0; a < 2; ++a) {
        const float hidden = bounds.size()[a] - view.size()[a];
        // Solves normalizedPosition for the move. With a view of 0..100, content of 0..300 and p =
        // 0.5, 200 is hidden, so the content's start must sit at -100. An axis with nothing hidden
        // stays put.
        if (hidden > 0) move[a] = (view.min[a] - p[a] * hidden) - bounds.min[a];
    }
    velocity_ = Vec2(0);
    MoveContentTo(c->anchoredPosition() + move);
}

}  // namespace eng
