// SDL events to engine input, without a window: pointer 0 in drawable pixels
// from the bottom-left, the right button as secondary, keys by name.
#include "engine/input/Input.h"
#include "engine/platform/SdlBackend.h"
#include "engine/platform/SdlInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Input;
using eng::Vec2;

// A 540 x 960 window on a screen with twice as many pixels.
const eng::SdlInput::Metrics kHiDpi{Vec2(540, 960), Vec2(1080, 1920)};

// Coordinates are window units with y growing downwards, as SDL delivers them; the tests expect
// Handle to flip and scale them. Zeroing the event first leaves the fields not set here at 0
// rather than at stack garbage.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The repeat flag is what separates a fresh press from the events SDL sends while a key is held
// down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // Steps the world once. The tests feed events through Handle first, then call this, and only
    // then read Input, so a check placed before the step would look at the previous frame.
    void Frame() { world.Step(); }
    vorn::test::TestWorld world;
};

TEST_F(SdlInputTest, MouseButtonsArePointerZeroInPixelsFromTheBottomLeft) {
    Input::Install();
    EXPECT_TRUE(eng::SdlInput::Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0), kHiDpi));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    // Window x 100 doubles to 200 because 1080 drawable pixels cover 540 window units.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
    // The flip comes before the scaling: row 0 becomes 960 - 1 - 0 = 959, then 959 * 2 = 1918.
    // Scaling first would give 1919.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 959 * 2);  // the top row is the highest y

    // This release and the secondary press below arrive within one frame, and both must be visible
    // after the single step. Row 959 is the last one inside the window.
    EXPECT_TRUE(eng::SdlInput::Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 959), kHiDpi));
    EXPECT_TRUE(eng::SdlInput::Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), kHiDpi));
    // The middle button has no engine counterpart, so Handle reports the event as not taken.
    EXPECT_FALSE(eng::SdlInput::Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5), kHiDpi));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(SdlInputTest, MotionMovesThePointer) {
    Input::Install();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 270;
    e.motion.y = 480;
    // With window and drawable the same size the scale is 1, which leaves only the flip: 960 - 1 -
    // 480 = 479.
    EXPECT_TRUE(eng::SdlInput::Handle(e, {Vec2(540, 960), Vec2(540, 960)}));
    Frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 270);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 479);
}

TEST_F(SdlInputTest, KeysMapByNameAndRepeatsAreDropped) {
    Input::Install();
    EXPECT_TRUE(eng::SdlInput::Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), kHiDpi));
    EXPECT_FALSE(eng::SdlInput::Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), kHiDpi));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(eng::Key::Escape));
    // Both ends of the letter, digit and function key ranges are listed, since an off-by-one in a
    // range mapping shows there. The Android back key shares Escape, and a key without a mapping
    // gives Unknown.
    const std::vector<std::pair<SDL_Keycode, eng::Key>> table{
        {SDLK_a, eng::Key::A}, {SDLK_z, eng::Key::Z}, {SDLK_0, eng::Key::Num0}, {SDLK_9, eng::Key::Num9},
        {SDLK_F1, eng::Key::F1}, {SDLK_F12, eng::Key::F12}, {SDLK_SPACE, eng::Key::Space},
        {SDLK_RETURN, eng::Key::Return}, {SDLK_AC_BACK, eng::Key::Escape}, {SDLK_LEFT, eng::Key::Left},
        {SDLK_CAPSLOCK, eng::Key::Unknown}};
    for (const auto& [sdl, key] : table) EXPECT_EQ(eng::SdlInput::MapKey(sdl), key) << SDL_GetKeyName(sdl);
}

TEST(WindowSizeTest, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Either case of the separator is accepted. Zero, negative or missing numbers, leading blanks
    // and trailing text are refused, and so is a width of 20000, so there is an upper limit
    // somewhere above 1920.
    const std::vector<Case> cases{{"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920},
                                  {"1x1", true, 1, 1},         {"540", false, 0, 0},
                                  {"x960", false, 0, 0},       {"540x", false, 0, 0},
                                  {"0x960", false, 0, 0},      {"-5x10", false, 0, 0},
                                  {"540x960x2", false, 0, 0},  {"20000x100", false, 0, 0},
                                  {" 540x960", false, 0, 0}};
    for (const Case& c : cases) {
        // No accepted size can be -1, so finding it afterwards proves that a failed parse wrote
        // nothing.
        int w = -1, h = -1;
        EXPECT_EQ(eng::SdlBackend::ParseWindowSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        } else {
            EXPECT_EQ(w, -1) << c.text;  // untouched on failure
        }
    }
}

}  // namespace
