/*
 * Lays children out along one axis, with both directions sharing the same code through an axis
 * index. Apply first collects sizes and their total, then may fit the group to them, then shares
 * out spare room, and finally walks a cursor along the main axis while aligning each child
 * separately across it.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace eng {

void LinearLayoutGroup::Apply() {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int main = axis_, cross = 1 - axis_;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const Vec2 padLead(padding.left, padding.top), padTotal(padding.left + padding.right, padding.top + padding.bottom);

    std::vector<Vec2> sizes;
    float total = 0;
    for (RectTransform* child : children) {
        const Vec2 size = control[0] || control[1] ? PreferredSize(*child) : child->size();
        Vec2 s = child->size();
        for (int a = 0; a < 2; ++a) {
            if (control[a]) s[a] = size[a];
        }
        sizes.push_back(s);
        total += s[main];
    }
    // The empty case is split off because size() - 1 is unsigned and would wrap to a huge number.
    total += spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);

    RectTransform& self = rectTransform();
    // Must precede the reading of the inner size. Only the main axis is fitted; the cross size
    // stays as it is.
    if (fitToContent) {
        self.SetSizeWithCurrentAnchors(main == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                       total + padTotal[main]);
    }
    const Vec2 inner = self.size() - padTotal;
    // Children grow but are not shrunk when they overflow. With 300 inside and two children
    // totalling 200, each gains 50, and the total then equals the inner size, leaving nothing for
    // alignment to shift.
    if (control[main] && expand[main] && total < inner[main] && !children.empty()) {
        const float share = (inner[main] - total) / static_cast<float>(children.size());
        for (Vec2& s : sizes) s[main] += share;
        total = inner[main];
    }
    // Fractions of spare room before the content: left/top first, y measured downwards.
    const Vec2 align = AnchorFraction(childAlignment);
    const Vec2 lead(align.x, 1 - align.y);
    float cursor = padLead[main] + (inner[main] - total) * lead[main];
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2& s = sizes[i];
        if (control[cross] && expand[cross]) s[cross] = inner[cross];
        Vec2 offset;
        offset[main] = cursor;
        offset[cross] = padLead[cross] + (inner[cross] - s[cross]) * lead[cross];
        Place(*children[i], offset, s);
        cursor += s[main] + spacing;
    }
}

}  // namespace eng
