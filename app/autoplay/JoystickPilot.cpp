#include "app/autoplay/JoystickPilot.h"

#include "app/autoplay/TapTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "game/combat/scopes/EasyJoystick.h"

#include <glm/glm.hpp>

namespace vorn::app {
namespace {

// The thumb keeps a joystick's radius and a little more from every edge, so the whole stick fits.
eng::UiRect Reach(float radius) {
    const eng::Vec2 screen(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
    const float margin = radius * 1.5f;
    return {eng::Vec2(margin), screen - eng::Vec2(margin)};
}

}  // namespace

void JoystickPilot::Reset() { down_ = false; }

bool JoystickPilot::Fly(const EasyJoystick& joystick, const Wish& wish, const Push& push) {
    if (!wish.hold) {
        if (!down_) return false;
        push(eng::PointerEvent::Type::Up, pointer_);
        down_ = false;
        return true;
    }
    const float radius = joystick.maxDeltaMag();
    if (!down_) {
        const eng::Vec2 screen(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
        const std::optional<eng::Vec2> spot =
            TapTable::FreeSpot(joystick.gameObject(), Reach(radius), kThumbShare * screen);
        if (!spot) return false;
        thumb_ = pointer_ = *spot;
        push(eng::PointerEvent::Type::Down, thumb_);
        down_ = true;
        return true;
    }
    eng::Vec2 stick = wish.stick;
    if (glm::length(stick) > 1) stick = glm::normalize(stick);
    const eng::Vec2 to = thumb_ + stick * radius;
    if (glm::distance(to, pointer_) <= kMoveEpsilon) return false;
    pointer_ = to;
    push(eng::PointerEvent::Type::Move, to);
    return true;
}

}  // namespace vorn::app
