#pragma once
// Children in cells of one size, filled row by row from the top-left. The
// column count follows the width unless fixed (or the row count is fixed).
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Apply() override;
    // Columns and rows the grid uses for `count` children.
    Vec2 GridShape(int count) const;
};

}  // namespace eng
