#pragma once
// Turns SDL events into the engine's input: mouse and touch become pointer 0
// (left button or touch = button 0, right = 1) in drawable pixels with the
// origin at the bottom-left; keys become eng::Key.
#include "engine/input/Input.h"
#include "engine/math/Types.h"

#include <SDL.h>

namespace eng {

class SdlInput {
public:
    struct Metrics {
        Vec2 windowSize;    // SDL's window coordinates (points)
        Vec2 drawableSize;  // pixels
    };

    // Pushes what the event means for the game; false when it carries no input.
    static bool Handle(const SDL_Event& event, const Metrics& metrics);
    static Key MapKey(SDL_Keycode key);
    static Vec2 ToScreen(int x, int y, const Metrics& metrics);
    // -1 for buttons the game does not use.
    static int MapButton(uint8_t sdlButton);
    // SDL must turn touches into mouse events (and not the other way round)
    // before the window opens.
    static void ConfigureHints();
};

}  // namespace eng
