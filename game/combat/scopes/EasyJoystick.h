#pragma once
// An on-screen joystick: press, release, click and drag of the pointer, and while dragging the knob's
// deflection divided by its travel radius. The UI event system calls it for touches on its own rectangle;
// the aim area hands its touches on to it.
//
// Where it is drawn, the base appears under the thumb as it presses and stays there for the drag, the knob
// follows the finger within the radius, and a small dead zone round the centre reports no deflection, so a
// thumb resting on the glass does not steer.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {
class RectTransform;
}

namespace vorn {

class EasyJoystick : public eng::Component,
                     public eng::IPointerDownHandler,
                     public eng::IPointerUpHandler,
                     public eng::IPointerClickHandler,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
public:
    eng::Event<eng::Vec2> onDeltaJoystick;
    eng::Event<> onBeginDrag;
    eng::Event<> onDragEnd;
    eng::Event<eng::Vec2> onPointerDown;
    eng::Event<eng::Vec2> onPointerUp;
    eng::Event<eng::Vec2> onPointerClick;

    // Authored.
    eng::Ref<eng::RectTransform> joystickRect;
    eng::Ref<eng::RectTransform> ballRect;
    bool showJoystick = true;
    bool limitMaxDelta = true;
    bool lerpJoystick = false;
    bool getInput = true;
    // The share of the radius round the centre that reports no deflection; past it the deflection grows from 0
    // again, reaching 1 at the radius. 0: none.
    float deadZone = 0;

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void OnPointerClick(const eng::PointerEventData& e) override;
    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;

    bool isDragging() const { return isDragging_; }
    float maxDeltaMag() const { return maxDeltaMag_; }
    eng::Vec2 deltaPos() const { return deltaPos_; }
    // What the drag routine reports now: the deflection over the radius, past the dead zone.
    eng::Vec2 Deflection() const;

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Routine DragRoutine();
    void FollowKnob(float dt);
    void FollowPointer(eng::Vec2 pointer);
    void ShowAt(eng::Vec2 base, eng::Vec2 knob);
    void Hide();

    float ratioX = 1;
    float ratioY = 1;
    float maxDeltaMag_ = 0;
    eng::Vec2 cachedPos{0.0f};
    eng::Vec2 deltaPos_{0.0f};
    eng::Vec2 lastDelta{0.0f};
    eng::Vec2 lastEventPos{0.0f};
    bool isDragging_ = false;
    // The press the drag grows out of: the base stays where the thumb went down.
    bool pressed_ = false;
    eng::Vec2 pressPos_{0.0f};
    eng::RoutineHandle dragCR;
};

}  // namespace vorn
