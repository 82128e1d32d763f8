#pragma once
// Children in a row (horizontal) or a column (vertical) with spacing. With
// childControl the group sets a child's size on that axis to its preferred
// size, plus an equal share of the spare room with childForceExpand; across
// the row, forceExpand stretches a controlled child to the full height.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Apply() override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0 horizontal, 1 vertical
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

}  // namespace eng
