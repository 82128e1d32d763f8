// Frames of the cookie carved as a contestant in steady play allocate nothing: the thumb on the joystick turning
// the needle round in small circles over the cookie's rim, clear of every dot and of the centre, with the timer
// running and the camera in close.
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "tests/game/levels/cookiegamer/CookieGamerRun.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vorn::test {
namespace {

constexpr int kWarmUpFrames = 180;    // the drag begins, the camera settles, every list reaches its working size
constexpr int kMeasuredFrames = 180;  // three seconds of carving
constexpr float kThumbCircle = 24;    // pixels off the press: under half the stick, a slow circle of the needle
constexpr float kTurnFrames = 120;    // frames for the thumb to go round once

void Push(eng::PointerEvent::Type type, eng::Vec2 at) {
    eng::PointerEvent e;
    e.type = type;
    e.position = at;
    eng::Input::PushPointer(e);
}

eng::Vec2 Press() { return {eng::Screen::width() * 0.5f, eng::Screen::height() * 0.22f}; }

eng::Vec2 Thumb(int frame) {
    const float a = 2 * 3.14159265f * static_cast<float>(frame) / kTurnFrames;
    return Press() + eng::Vec2(std::cos(a), std::sin(a)) * kThumbCircle;
}

TEST(CookieGamerSteadyFrames, SteeringTheNeedleAllocatesNothing) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    CookieGamerRun run({.seed = 1, .mapVariant = 0, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    Push(eng::PointerEvent::Type::Down, Press());
    for (int i = 1; i <= kWarmUpFrames; ++i) {
        Push(eng::PointerEvent::Type::Move, Thumb(i));
        run.Step();
    }
    ASSERT_TRUE(run.player->joystick()->isDragging());
    const eng::Vec3 before = run.handPosition();
    long total = 0, worst = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        Push(eng::PointerEvent::Type::Move, Thumb(kWarmUpFrames + 1 + i));
        const long start = eng::test::AllocationCount();
        run.Step();
        const long n = eng::test::AllocationCount() - start;
        total += n;
        worst = std::max(worst, n);
    }
    EXPECT_EQ(total, 0) << "worst frame: " << worst << " allocations";
    EXPECT_GT(glm::distance(run.handPosition(), before), 0.001f) << "the needle was moving";
    for (int i = 0; i < run.pieceCount(); ++i) EXPECT_EQ(run.piece(i)->nodesTouched(), 0) << "nothing touched";
    EXPECT_EQ(run.cookie()->NeedleTimeOverCenter(), 0);
    EXPECT_TRUE(run.controller->playerTimerRunning());
}

}  // namespace
}  // namespace vorn::test
