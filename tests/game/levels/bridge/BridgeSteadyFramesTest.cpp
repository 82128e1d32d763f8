// Frames of the glass bridge while the player aims at a target allocate nothing: the whole scene (the shell's
// HUD and timer counting down, the waiting line, the guards, the glass) with the finger held on the aim area,
// still or dragging to and fro, in the second hunt of the level. Any per-frame copy, list or spawned object shows up as
// a count above zero.
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "tests/game/levels/bridge/BridgeRun.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorn::test {
namespace {

constexpr int kWarmUpFrames = 60;     // the aim comes up, the lists reach their working size
constexpr int kMeasuredFrames = 300;  // five seconds of the ten the player has: five timer ticks among them

void Push(eng::PointerEvent::Type type, eng::Vec2 at) {
    eng::PointerEvent e;
    e.type = type;
    e.position = at;
    eng::Input::PushPointer(e);
}

TEST(BridgeSteadyFrames, AimingAtATargetAllocatesNothing) {
    struct Case {
        const char* what;
        bool drag;
    };
    for (const Case c : {Case{"holding still", false}, Case{"dragging to and fro", true}}) {
        SCOPED_TRACE(c.what);
        BridgeRun run;
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        run.StartPlay();
        // A first hunt run into its last seconds, so that every clip and list the hunt uses (the timer's warning
        // tick among them) has been used once; the frames measured are the second hunt's.
        ASSERT_TRUE(run.RunToHunt(1, 40));
        ASSERT_TRUE(run.world.RunUntil([&] { return run.controller->playerTime <= 2; }, 10));
        BridgeRun::ShootPanel(*BridgeRun::PanelUnder(*run.Failed()));
        ASSERT_TRUE(run.RunToHunt(2, 40));
        run.records.ticks.reserve(run.records.ticks.size() + 64);  // the recorder's growth is its own
        const eng::Vec2 centre(eng::Screen::width() * 0.5f, eng::Screen::height() * 0.4f);
        Push(eng::PointerEvent::Type::Down, centre);
        long total = 0, worst = 0;
        for (int i = 0; i < kWarmUpFrames + kMeasuredFrames; ++i) {
            if (c.drag) {
                const float sweep = static_cast<float>((i % 120) - 60) * 1.5f;  // pixels, back and forth
                Push(eng::PointerEvent::Type::Move, centre + eng::Vec2(sweep, sweep * 0.25f));
            }
            const long before = eng::test::AllocationCount();
            run.world.Step();
            const long n = eng::test::AllocationCount() - before;
            if (i < kWarmUpFrames) continue;
            total += n;
            worst = std::max(worst, n);
        }
        EXPECT_EQ(total, 0) << "worst frame: " << worst << " allocations";
        EXPECT_TRUE(run.controller->playerTimerRunning()) << "measured inside the hunt";
        EXPECT_NE(run.Failed(), nullptr);
        EXPECT_LT(run.controller->playerTime, BridgeController::kPlayerTime - 3) << "with the timer ticking";
    }
}

}  // namespace
}  // namespace vorn::test
