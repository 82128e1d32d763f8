/*
 * Turns a child count into a grid shape, then places the children in cells of one size. Apply
 * gathers the children, gets columns and rows from GridShape, measures the block with its gaps,
 * may resize the group, and then aligns the block inside the padding. The resize has to come
 * before the inner size is read, since alignment works on the room left over.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vec2 GridLayoutGroup::GridShape(int count) const {
    const int n = std::max(count, 1);
    int columns = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = std::max(constraintCount, 1); break;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows give (7 + 3 - 1) / 3 = 3 columns.
            columns = (n + std::max(constraintCount, 1) - 1) / std::max(constraintCount, 1);
            break;
        case Constraint::Flexible: {
            const float inner = rectTransform().size().x - padding.left - padding.right;
            // The extra spacing makes up for the last column having no gap after it: 320 wide with
            // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps float
            // rounding from losing a column that fits exactly.
            columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
            break;
        }
    }
    // Empty columns would widen the block and throw off its alignment.
    columns = std::min(columns, n);
    return {static_cast<float>(columns), static_cast<float>((n + columns - 1) / columns)};
}

void GridLayoutGroup::Apply() {
    const std::vector<RectTransform*> children = LayoutChildren();
    const Vec2 shape = GridShape(static_cast<int>(children.size()));
    const Vec2 block = shape * cellSize + glm::max(shape - Vec2(1), Vec2(0)) * spacing;
    RectTransform& self = rectTransform();
    if (fitToContent) {
        const bool rowsFixed = constraint == Constraint::FixedRowCount;
        self.SetSizeWithCurrentAnchors(rowsFixed ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                       rowsFixed ? block.x + padding.left + padding.right
                                                 : block.y + padding.top + padding.bottom);
    }
    const Vec2 inner = self.size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    const Vec2 align = AnchorFraction(childAlignment);
    // The vertical fraction is flipped because offsets run downwards from the top.
    const Vec2 start = Vec2(padding.left, padding.top) + (inner - block) * Vec2(align.x, 1 - align.y);
    const int columns = static_cast<int>(shape.x);
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 cell(static_cast<float>(static_cast<int>(i) % columns), static_cast<float>(static_cast<int>(i) / columns));
        Place(*children[i], start + cell * (cellSize + spacing), cellSize);
    }
}

}  // namespace eng
