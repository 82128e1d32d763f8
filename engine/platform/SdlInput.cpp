/*
 * Translates SDL events into the engine's pointer and key events and pushes them to Input. Handle
 * picks the event type, then uses MapButton, MapKey and ToScreen to convert the details; whatever
 * has no counterpart is dropped with false. It has no case for touches, so it relies on
 * ConfigureHints having made SDL report them as mouse events.
 */
#include "engine/platform/SdlInput.h"

#include <array>
#include <utility>

namespace eng {

void SdlInput::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

Key SdlInput::MapKey(SDL_Keycode key) {
    // Relies on Key listing letters, digits and function keys in the same unbroken order as SDL:
    // SDLK_c becomes Key::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    // Two codes may share a key: the Android back button acts as Escape and the keypad's Enter as
    // Return.
    static constexpr std::array<std::pair<SDL_Keycode, Key>, 11> kOthers{{
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return}, {SDLK_SPACE, Key::Space}, {SDLK_TAB, Key::Tab},
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down},
    }};
    for (const auto& [sdl, mapped] : kOthers) {
        if (sdl == key) return mapped;
    }
    return Key::Unknown;
}

int SdlInput::MapButton(uint8_t sdlButton) {
    if (sdlButton == SDL_BUTTON_LEFT) return 0;
    if (sdlButton == SDL_BUTTON_RIGHT) return 1;
    return -1;
}

Vec2 SdlInput::ToScreen(int x, int y, const Metrics& m) {
    // An unknown (zero) window size falls back to a scale of 1 instead of dividing by zero. With a
    // 540x960 window and 1080x1920 pixels, row 959 gives y = 0 and row 0 gives 959 * 2 = 1918.
    const float sx = m.windowSize.x > 0 ? m.drawableSize.x / m.windowSize.x : 1.0f;
    const float sy = m.windowSize.y > 0 ? m.drawableSize.y / m.windowSize.y : 1.0f;
    // SDL counts rows from the top; the game from the bottom.
    return Vec2(static_cast<float>(x) * sx, (m.windowSize.y - 1 - static_cast<float>(y)) * sy);
}

bool SdlInput::Handle(const SDL_Event& e, const Metrics& metrics) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = MapButton(e.button.button);
            if (button < 0) return false;
            const auto type = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up;
            Input::PushPointer({type, 0, ToScreen(e.button.x, e.button.y, metrics), button});
            return true;
        }
        case SDL_MOUSEMOTION:
            Input::PushPointer({PointerEvent::Type::Move, 0, ToScreen(e.motion.x, e.motion.y, metrics), 0});
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one Down and one Up.
            if (e.key.repeat) return false;
            const Key key = MapKey(e.key.keysym.sym);
            if (key == Key::Unknown) return false;
            Input::PushKey({e.type == SDL_KEYDOWN ? KeyEvent::Type::Down : KeyEvent::Type::Up, key});
            return true;
        }
        default:
            return false;  // touches arrive again as mouse events (see ConfigureHints)
    }
}

}  // namespace eng
