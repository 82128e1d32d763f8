/*
 * Collects raw pointer and key events in queues held by one process-wide state, which BeginFrame
 * folds into held flags and one-frame down and up flags. The getters only read that folded result.
 * Events pushed after BeginFrame has taken the queues wait for its next call, so answers stay the
 * same for the rest of the frame.
 */
#include "engine/input/Input.h"

#include "engine/core/Static.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/World.h"

#include <array>

namespace eng {
namespace {

constexpr int kButtons = 3;
// Sizes the key arrays, so Num9 has to stay the last Key; Apply would drop a key placed after it.
constexpr size_t kKeys = static_cast<size_t>(Key::Num9) + 1;

struct InputState {
    std::vector<PointerEvent> queuedPointer, framePointer;
    std::vector<KeyEvent> queuedKeys, frameKeys;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    Vec2 position{0, 0};
    int pointersDown = 0;
};

InputState& state() {
    static InputState s;
    // A new world (a new test) starts with nothing held.
    static const bool registered = (StaticResets::Add([] { s = InputState{}; }), true);
    (void)registered;
    return s;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }

void Apply(InputState& s, const PointerEvent& e) {
    // Every event moves the position, even one whose button is out of range.
    s.position = e.position;
    if (e.type == PointerEvent::Type::Move || !ValidButton(e.button)) return;
    const size_t b = static_cast<size_t>(e.button);
    const bool press = e.type == PointerEvent::Type::Down;
    if (press == s.held[b]) return;  // a repeated down or a stray up changes nothing
    s.held[b] = press;
    (press ? s.down : s.up)[b] = true;
    // Counts held buttons, from 0 to kButtons. Down then up within one frame leaves held false and
    // the count unchanged, but sets both the down and up flags.
    s.pointersDown += press ? 1 : -1;
}

void Apply(InputState& s, const KeyEvent& e) {
    const auto k = static_cast<size_t>(e.key);
    // A negative value casts to a huge size_t, so this one test covers both ends.
    if (k >= kKeys) return;
    const bool press = e.type == KeyEvent::Type::Down;
    if (press == s.keyHeld[k]) return;
    s.keyHeld[k] = press;
    (press ? s.keyDown : s.keyUp)[k] = true;
}

}  // namespace

void Input::PushPointer(const PointerEvent& e) { state().queuedPointer.push_back(e); }
void Input::PushKey(const KeyEvent& e) { state().queuedKeys.push_back(e); }

void Input::BeginFrame() {
    InputState& s = state();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Swapping reuses both buffers' storage. The queue now holds the previous frame's events,
    // which would be replayed without the clear.
    s.framePointer.swap(s.queuedPointer);
    s.queuedPointer.clear();
    s.frameKeys.swap(s.queuedKeys);
    s.queuedKeys.clear();
    for (const PointerEvent& e : s.framePointer) Apply(s, e);
    for (const KeyEvent& e : s.frameKeys) Apply(s, e);
}

void Input::Install() {
    // Only the address matters, as the identity AddSystemOnce checks.
    static const int key = 0;
    World::Current().AddSystemOnce(&key, Stage::Input, [] { BeginFrame(); }, SystemOrder::Input::kInput);
}

// Also drops queued events not yet applied.
void Input::Reset() { state() = InputState{}; }

bool Input::GetMouseButton(int b) { return ValidButton(b) && state().held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && state().down[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && state().up[static_cast<size_t>(b)]; }
Vec2 Input::mousePosition() { return state().position; }
int Input::touchCount() { return state().pointersDown; }
bool Input::GetKey(Key k) { return static_cast<size_t>(k) < kKeys && state().keyHeld[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(Key k) { return static_cast<size_t>(k) < kKeys && state().keyDown[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(Key k) { return static_cast<size_t>(k) < kKeys && state().keyUp[static_cast<size_t>(k)]; }
// The next BeginFrame replaces the contents behind this reference.
const std::vector<PointerEvent>& Input::FramePointerEvents() { return state().framePointer; }
const std::vector<KeyEvent>& Input::FrameKeyEvents() { return state().frameKeys; }

}  // namespace eng
