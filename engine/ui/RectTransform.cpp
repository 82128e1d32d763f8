/*
 * Computes a rectangle from anchors, pivot, offset and size, and keeps the object's Transform in
 * step with it. Refresh walks up to the parents first, then AdoptTransform takes in outside moves
 * and Apply writes the position back. Setters that change placement refresh before touching a
 * field, so that an outside move is measured against the old anchors, and apply afterwards. The
 * offset and the last written position are mutable because const queries run this same path.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

// Without a parent rectangle the frame is zero, so anchors add nothing and the size is just
// sizeDelta_.
RectTransform::Frame RectTransform::ParentFrame() const {
    const GameObject* parent = gameObject().ParentObject();
    const RectTransform* prt = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (prt == nullptr) return {};
    return {prt->size(), prt->pivot_};
}

// Anchors 0 to 1 in a parent 400 wide with a sizeDelta_ of -20 give 380.
Vec2 RectTransform::SizeIn(Vec2 parentSize) const { return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_; }

// The point the offset is measured from, in the parent's local space with its pivot at 0. For a
// centred parent 400 wide, anchors 0 to 0.5 span -200 to 0, and a pivot of 0.5 puts the point at
// -100.
Vec2 RectTransform::ReferencePoint(const Frame& parent) const {
    const Vec2 parentMin = -parent.pivot * parent.size;
    const Vec2 anchorLo = parentMin + anchorMin_ * parent.size;
    const Vec2 anchorHi = parentMin + anchorMax_ * parent.size;
    return anchorLo + (anchorHi - anchorLo) * pivot_;
}

// Someone moved the Transform since we last wrote it: that move is the new offset.
void RectTransform::AdoptTransform(const Frame& parent) const {
    const Vec2 local(transform().localPosition());
    // Until the first write there is nothing to compare with, so the Transform's initial position
    // is not taken as a move. The exact comparison works on the value Apply recorded.
    if (tracking_ && local != written_) anchoredPosition_ = local - ReferencePoint(parent);
}

void RectTransform::Apply(const Frame& parent) const {
    if (canvasDriven_) return;  // a root canvas places itself over the screen
    const Vec2 want = ReferencePoint(parent) + anchoredPosition_;
    const Vec3 local = transform().localPosition();
    // Writes only on a real difference and keeps z, which the layout does not own.
    if (Vec2(local) != want) transform().SetLocalPosition(Vec3(want, local.z));
    written_ = want;
    tracking_ = true;
}

void RectTransform::Refresh() const {
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) {
        c->Refresh();  // a root canvas places itself over the screen
        return;
    }
    const GameObject* parent = gameObject().ParentObject();
    // Goes up first, because a parent's own placement must be settled before this object's world
    // position means anything.
    if (const RectTransform* prt = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr) prt->Refresh();
    const Frame frame = ParentFrame();
    AdoptTransform(frame);
    Apply(frame);
}

Vec2 RectTransform::RefreshIn(Vec2 parentSize, Vec2 parentPivot) const {
    const Frame frame{parentSize, parentPivot};
    AdoptTransform(frame);
    Apply(frame);
    return SizeIn(parentSize);
}

Vec2 RectTransform::anchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Refresh();
    anchorMin_ = min;
    anchorMax_ = max;
    // The offset is kept, so new anchors move the object rather than leaving it in place.
    Apply(ParentFrame());
}

void RectTransform::SetPivot(Vec2 v) {
    Refresh();
    pivot_ = v;
    Apply(ParentFrame());
}

// No Apply is needed: the pivot's place depends on the parent, anchors, pivot and offset, not on
// this object's own size.
void RectTransform::SetSizeDelta(Vec2 v) {
    Refresh();
    sizeDelta_ = v;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Refresh();
    anchoredPosition_ = v;
    Apply(ParentFrame());
}

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    Refresh();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchoredPosition;
    Apply(ParentFrame());
}

void RectTransform::Stretch(Vec4 m) {
    // Offsets min = (left, bottom), max = (-right, -top), expressed as size and position.
    const Vec2 offMin(m.x, m.y), offMax(-m.z, -m.w);
    // Left margin 10, right margin 30 and a centred pivot give position 10 * 0.5 - 30 * 0.5 = -10
    // and size delta -30 - 10 = -40.
    Set({0, 0}, {1, 1}, pivot_, offMin * (Vec2(1) - pivot_) + offMax * pivot_, offMax - offMin);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Frame parent = ParentFrame();
    Vec2 delta = sizeDelta_;
    // SizeIn solved for the delta: a size of 300 with anchors 0 to 1 in a parent of 400 needs
    // -100.
    delta[i] = size - (anchorMax_[i] - anchorMin_[i]) * parent.size[i];
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    Refresh();
    Vec2 amin = anchorMin_, amax = anchorMax_, d = sizeDelta_, p = anchoredPosition_;
    // Both anchors on one edge make the size delta the full size on this axis; the other axis
    // keeps its values.
    amin[i] = amax[i] = far ? 1.0f : 0.0f;
    d[i] = size;
    // The offset goes to the pivot, not the edge: inset 10, size 100 and pivot 0.5 give 60 from
    // the left, or -60 from the right.
    p[i] = far ? -inset - size * (1 - pivot_[i]) : inset + size * pivot_[i];
    Set(amin, amax, pivot_, p, d);
}

// Built from stored values up the parent chain without reading the Transform. Size (100, 40) with
// a centred pivot spans (-50, -20) to (50, 20).
UiRect RectTransform::rect() const {
    const Vec2 size = SizeIn(ParentFrame().size);
    const Vec2 min = -pivot_ * size;
    return {min, min + size};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    // The matrix below comes from the Transform, so that has to be current first.
    Refresh();
    const UiRect r = rect();
    const Mat4& m = transform().localToWorldMatrix();
    const auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
    return {at(r.min.x, r.min.y), at(r.min.x, r.max.y), at(r.max.x, r.max.y), at(r.max.x, r.min.y)};
}

UiRect RectTransform::screenRect() const {
    const auto c = worldCorners();
    // Starts from a real corner, so the bounds are not stretched to include the origin.
    UiRect out{Vec2(c[0]), Vec2(c[0])};
    for (const Vec3& p : c) {
        out.min = glm::min(out.min, Vec2(p));
        out.max = glm::max(out.max, Vec2(p));
    }
    return out;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    Refresh();
    const Mat4 inv = glm::inverse(transform().localToWorldMatrix());
    return Vec2(inv * Vec4(screen, 0, 1));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* go = &gameObject(); go != nullptr; go = go->ParentObject()) {
        // Keeps climbing after a hit, so the topmost of nested canvases wins.
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace eng
