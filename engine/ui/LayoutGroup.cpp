/*
 * Common steps for concrete groups: choose the children that take part, read the size they ask
 * for, and write their rectangles. A derived Apply works out offsets and sizes between
 * LayoutChildren and Place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform& LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (int i = 0, n = gameObject().ChildCount(); i < n; ++i) {
        GameObject* child = gameObject().ChildObject(i);
        if (!child->activeSelf()) continue;
        const auto* element = child->GetComponent<LayoutElement>();
        // A disabled element has no say, so its child is still laid out.
        if (element != nullptr && element->enabled() && element->ignoreLayout) continue;
        out.push_back(&RectTransform::Of(*child));
    }
    return out;
}

Vec2 LayoutGroup::PreferredSize(RectTransform& child) {
    Vec2 size = child.size();
    if (const auto* e = child.GetComponent<LayoutElement>(); e != nullptr && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) const {
    const Vec2 pivot = child.pivot();
    // Offset (10, 20), size (100, 50) and a centred pivot give (60, -45); y is negated because the
    // rectangle's y points up. With both anchors on one point, the size passed below is the
    // child's full size.
    const Vec2 position(offset.x + pivot.x * size.x, -(offset.y + (1 - pivot.y) * size.y));
    child.Set({0, 1}, {0, 1}, pivot, position, size);
}

}  // namespace eng
