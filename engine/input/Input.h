#pragma once
// Pointer (mouse and touch, both as pointer 0) and keyboard input. The window
// backend, the autoplay bot and tests push raw events; the Input stage of the
// frame turns them into this frame's state and event list. Positions are
// screen pixels with the origin at the bottom-left, y up.
#include "engine/math/Types.h"

#include <vector>

namespace eng {

enum class Key {
    Unknown, Escape, Return, Space, Tab, Backspace, Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
};

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    int pointerId = 0;
    Vec2 position{0, 0};
    int button = 0;  // 0 primary (left button, touch), 1 secondary (right button)
};

struct KeyEvent {
    enum class Type { Down, Up };
    Type type = Type::Down;
    Key key = Key::Unknown;
};

class Input {
public:
    // Raw events, applied at the next Input stage in the order pushed.
    static void PushPointer(const PointerEvent& e);
    static void PushKey(const KeyEvent& e);

    // This frame's view.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static int touchCount();  // pointers held down
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Every pointer event of this frame, for the UI event system.
    static const std::vector<PointerEvent>& FramePointerEvents();
    static const std::vector<KeyEvent>& FrameKeyEvents();

    // Called by the Input stage: consume the queue into this frame's state.
    static void BeginFrame();
    // Installs the Input stage into the current world (once per world).
    static void Install();
    static void Reset();
};

}  // namespace eng
