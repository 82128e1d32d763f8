#pragma once
// What a pointer handler is told: where the pointer is (screen pixels, y up),
// how far it moved since the last event, where it went down, which button.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace eng {

class GameObject;

struct PointerEventData {
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    int button = 0;  // 0 primary, 1 secondary
    int pointerId = 0;
    bool dragging = false;
    Ref<GameObject> pointerPress;  // the object that took the press, if any
};

}  // namespace eng
