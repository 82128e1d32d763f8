/*
 * Holds the screen settings in one process-wide state, except the bottom inset, which is a Static
 * and so resets with each new world.
 */
#include "engine/core/Screen.h"

#include "engine/core/Static.h"

#include <algorithm>

namespace eng {
namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    int targetFrameRate = 60;
    bool neverSleep = false;
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

// What covers the screen belongs to the world that put it there.
Static<int> gBottomInset{0};

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
void Screen::SetSize(int width, int height) {
    // At least one pixel each way, which also keeps the range for clamping the inset valid.
    state().width = std::max(1, width);
    state().height = std::max(1, height);
}
// Clamped again on reading, since the height may have shrunk: a stored inset of 100 reads as 80 at
// height 80, and as 100 once the screen grows back.
int Screen::bottomInset() { return std::min(gBottomInset.get(), state().height); }
void Screen::SetBottomInset(int pixels) { gBottomInset = std::clamp(pixels, 0, state().height); }
int Screen::targetFrameRate() { return state().targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
bool Screen::neverSleep() { return state().neverSleep; }
void Screen::SetNeverSleep(bool value) { state().neverSleep = value; }

}  // namespace eng
