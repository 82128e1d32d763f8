#pragma once
// Turns the frame's pointer events into UI events: down, up, click, begin drag,
// drag and end drag, each sent to the topmost raycast target under the pointer
// (highest canvas sorting order, then the later object in hierarchy order) or
// the nearest ancestor that handles that event. A press on nothing sends
// nothing until the pointer is released. A drag starts once the pointer has
// moved past a threshold (10 reference pixels, scaled like the canvas); a
// press that became a drag sends no click. An object that is deactivated or
// destroyed while pressed gets no further events of that press.
#include "engine/input/Input.h"
#include "engine/math/Types.h"

#include <vector>

namespace eng {

class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject;  // valid during the current call only
    Graphic* graphic;
    int sortingOrder;
};

class EventSystem {
public:
    static constexpr float kDragThresholdReference = 10;

    // Raycast targets under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    static GameObject* RaycastTop(Vec2 screen);
    // True when the last known position of the pointer is over a raycast target.
    static bool IsPointerOverGameObject(int pointerId = 0);
    // True while the pointer's primary press is held on a target or on nothing.
    static bool IsPressed(int pointerId = 0, int button = 0);

    // The dispatch the Pointer stage runs with Input::FramePointerEvents().
    static void Process(const std::vector<PointerEvent>& events);
};

}  // namespace eng
