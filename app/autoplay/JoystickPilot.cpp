#include "app/autoplay/JoystickPilot.h"

#include "app/autoplay/TapTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/combat/scopes/EasyJoystick.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace vorn::app {
namespace {

eng::Vec2 ScreenSize() { return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())}; }

// The thumb keeps a joystick's radius and a half from every edge, so the whole stick fits.
eng::UiRect Reach(float radius) {
    const float margin = radius * 1.5f;
    return {eng::Vec2(margin), ScreenSize() - eng::Vec2(margin)};
}

}  // namespace

void JoystickPilot::Reset() {
    down_ = false;
    kick_ = 0;
}

eng::Vec2 JoystickPilot::DragFor(const EasyJoystick& joystick, eng::Vec2 stick) {
    const float length = glm::length(stick);
    if (length <= 0) return eng::Vec2(0.0f);
    const float wanted = std::min(length, 1.0f);
    const float dz = std::clamp(joystick.deadZone, 0.0f, 0.95f);
    // The joystick reports (l - dz) / (1 - dz) of a drag l radii long.
    return stick / length * ((dz + wanted * (1 - dz)) * joystick.maxDeltaMag());
}

bool JoystickPilot::Press(const EasyJoystick& joystick, const Push& push) {
    const std::optional<eng::Vec2> spot =
        TapTable::FreeSpot(joystick.gameObject(), Reach(joystick.maxDeltaMag()), kThumbShare * ScreenSize());
    if (!spot) return false;
    thumb_ = pointer_ = *spot;
    kick_ = 0;
    push(eng::PointerEvent::Type::Down, thumb_);
    down_ = true;
    eng::Log::Info("Autoplay: thumb on the joystick at ({:.0f}, {:.0f})", thumb_.x, thumb_.y);
    return true;
}

bool JoystickPilot::Fly(const EasyJoystick& joystick, const Wish& wish, const Push& push) {
    if (!wish.hold) {
        if (!down_) return false;
        push(eng::PointerEvent::Type::Up, pointer_);
        Reset();
        return true;
    }
    if (!down_) return Press(joystick, push);
    eng::Vec2 to = thumb_ + DragFor(joystick, wish.stick);
    // Until the finger has moved far enough for a drag, the joystick feels nothing: nudge on the way wanted.
    if (!joystick.isDragging() && glm::length(wish.stick) > 0) {
        kick_ += kKickStep;
        const eng::Vec2 drag = to - thumb_;
        if (glm::length(drag) < kick_) to = thumb_ + glm::normalize(wish.stick) * kick_;
    }
    if (glm::distance(to, pointer_) <= kMoveEpsilon) return false;
    pointer_ = to;
    push(eng::PointerEvent::Type::Move, to);
    return true;
}

}  // namespace vorn::app
