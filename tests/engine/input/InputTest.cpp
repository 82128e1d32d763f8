// Raw events become per-frame state at the Input stage.
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;
using eng::PointerEvent;

// Fields not set here keep PointerEvent's own defaults.
PointerEvent Pointer(PointerEvent::Type type, float x, float y, int button = 0) {
    PointerEvent e;
    e.type = type;
    e.position = {x, y};
    e.button = button;
    return e;
}

TEST(Input, DownAndUpLastOneFrameWhileHeldLasts) {
    vorn::test::TestWorld world;
    Input::Install();
    Input::PushPointer(Pointer(PointerEvent::Type::Down, 10, 20));
    EXPECT_FALSE(Input::GetMouseButton(0));  // nothing applies before the Input stage
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::mousePosition(), eng::Vec2(10, 20));
    // No new events in this step: the Down edge ends with its frame, while the button counts as
    // held until an Up arrives.
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::PushPointer(Pointer(PointerEvent::Type::Move, 30, 40));
    // Move and Up land in the same frame. Both stay listed, the later position wins, and the touch
    // is already gone when the Up edge shows.
    Input::PushPointer(Pointer(PointerEvent::Type::Up, 31, 41));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::FramePointerEvents().size(), 2u);
    EXPECT_EQ(Input::mousePosition(), eng::Vec2(31, 41));
}

TEST(Input, StrayEventsAndBadButtonsChangeNothing) {
    vorn::test::TestWorld world;
    Input::Install();
    Input::PushPointer(Pointer(PointerEvent::Type::Up, 0, 0));      // up without a down
    // Button 7 is ignored when the event is applied and reads as not held when asked for; it
    // starts no touch either.
    Input::PushPointer(Pointer(PointerEvent::Type::Down, 0, 0, 7)); // no such button
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(Input, KeysAndANewWorldStartsClean) {
    {
        vorn::test::TestWorld world;
        Input::Install();
        Input::PushKey({eng::KeyEvent::Type::Down, eng::Key::Escape});
        Input::PushPointer(Pointer(PointerEvent::Type::Down, 5, 5, 1));
        world.Step();
        EXPECT_TRUE(Input::GetKeyDown(eng::Key::Escape));
        EXPECT_TRUE(Input::GetMouseButton(1));
    }
    // Input is static, so the key and button held at the end of the first world would leak into
    // this one unless the change of world clears them. Neither Install nor Step is called here
    // before the checks.
    vorn::test::TestWorld fresh;
    EXPECT_FALSE(Input::GetKey(eng::Key::Escape));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

}  // namespace
