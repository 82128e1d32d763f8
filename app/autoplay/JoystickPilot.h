#pragma once
// The bot's thumb on an on-screen joystick, through pointer events alone. Each frame a strategy says what it
// wants (the finger down or up, and while down the stick's deflection); the pilot presses where a thumb would rest
// (low in the middle of the screen, where the joystick reaches), drags to the deflection wanted, and lifts.
// One event a frame: the press, then the drags, then the release.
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
    static constexpr float kMoveEpsilon = 0.25f;  // pixels: a smaller change is not worth a move event

    struct Wish {
        bool hold = false;
        // In radii of the joystick, screen axes (y up); longer than 1 is held at the rim.
        eng::Vec2 stick{0.0f};
    };
    using Push = std::function<void(eng::PointerEvent::Type, eng::Vec2)>;

    // One step toward `wish` on `joystick`: at most one event pushed. True when it pushed one.
    bool Fly(const EasyJoystick& joystick, const Wish& wish, const Push& push);
    // A new scene: whatever the finger did in the last one is over.
    void Reset();

    bool down() const { return down_; }
    eng::Vec2 thumb() const { return thumb_; }
    eng::Vec2 pointer() const { return pointer_; }

private:
    bool down_ = false;
    eng::Vec2 thumb_{0.0f};
    eng::Vec2 pointer_{0.0f};
};

}  // namespace vorn::app
