#pragma once
// Overrides what a layout group reads of a child: its preferred size (a
// negative value keeps the child's current size), or leaves it out.
#include "engine/core/Component.h"

namespace eng {

class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace eng
