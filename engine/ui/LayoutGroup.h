#pragma once
// Places the active children of its object. The UI pass applies groups
// top-down each frame (before pointer events and before drawing), so a group
// sees its own final size; fitToContent resizes the group to its children
// (for scroll contents). Children are anchored to the group's top-left.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace eng {

class RectTransform;

class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitToContent = false;

    virtual void Apply() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    static Vec2 PreferredSize(RectTransform& child);
    // `offset` from the group's top-left corner, x right and y down.
    void Place(RectTransform& child, Vec2 offset, Vec2 size) const;
    RectTransform& rectTransform() const;
};

}  // namespace eng
