#pragma once
// The bot's thumb on an on-screen joystick, through pointer events alone, one a frame. Each frame a strategy says
// what it wants (the finger down or up, and while down the stick's deflection); the pilot presses where a thumb
// rests (low in the middle of the screen, on the joystick's surface), drags until the knob comes out under it,
// then holds the drag that gives the deflection asked for (past the joystick's dead zone), and lifts when asked
// to let go.
#include "engine/input/Input.h"
#include "engine/math/Types.h"

#include <functional>

namespace vorn {
class EasyJoystick;
}

namespace vorn::app {

class JoystickPilot {
public:
    // Where the thumb goes down, as a share of the screen.
    static constexpr eng::Vec2 kThumbShare{0.5f, 0.2f};
    // Pixels added to the first move each frame until the joystick takes it as a drag.
    static constexpr float kKickStep = 4;
    static constexpr float kMoveEpsilon = 0.25f;  // pixels: a smaller change is not worth a move event

    struct Wish {
        bool hold = false;
        // The deflection wanted, in the joystick's radii, screen axes (y up); longer than 1 is held at the rim.
        eng::Vec2 stick{0.0f};
    };
    using Push = std::function<void(eng::PointerEvent::Type, eng::Vec2)>;

    // One step toward `wish`: at most one event pushed. True when it pushed one.
    bool Fly(const EasyJoystick& joystick, const Wish& wish, const Push& push);
    // A new scene: whatever the finger did in the last one is over.
    void Reset();

    bool down() const { return down_; }
    eng::Vec2 thumb() const { return thumb_; }
    eng::Vec2 pointer() const { return pointer_; }
    // The pointer's offset from the press that gives `stick` on `joystick`.
    static eng::Vec2 DragFor(const EasyJoystick& joystick, eng::Vec2 stick);

private:
    bool Press(const EasyJoystick& joystick, const Push& push);

    bool down_ = false;
    float kick_ = 0;  // how far the first move has gone without the joystick taking it
    eng::Vec2 thumb_{0.0f};
    eng::Vec2 pointer_{0.0f};
};

}  // namespace vorn::app
