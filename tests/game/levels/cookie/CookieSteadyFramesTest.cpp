// Frames of the sugar cookie in steady play allocate nothing: the rows carving and the first target crying or
// running with both lasers on it, while the player aims through the scope and drags to and fro. The window lies
// between the first reveal and the earliest the second can come (4.4 s later), so nothing new is spawned in it.
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/characters/Player_Soldier.h"
#include "tests/game/levels/cookie/CookieRun.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorn::test {
namespace {

constexpr int kWarmUpFrames = 60;     // the scope opens, every list and cache reaches its working size
constexpr int kMeasuredFrames = 180;  // three seconds of aiming

void Push(eng::PointerEvent::Type type, eng::Vec2 at) {
    eng::PointerEvent e;
    e.type = type;
    e.position = at;
    eng::Input::PushPointer(e);
}

eng::Vec2 Sweep(int frame) {
    const eng::Vec2 centre{eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f};
    const float x = static_cast<float>((frame % 90) - 45) * 3;  // pixels, back and forth
    return centre + eng::Vec2(x, x * 0.2f);
}

TEST(CookieSteadyFrames, AimingOverTheRowsAllocatesNothing) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    for (const uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CookieRun run({.seed = seed, .rows = 0, .perRow = 0, .remote = {}});
        run.StartPlay();
        ASSERT_TRUE(run.RunUntil([&] { return !run.records.targets.empty(); }, 8));
        const double revealed = eng::Time::time();
        Push(eng::PointerEvent::Type::Down, Sweep(0));
        for (int i = 1; i <= kWarmUpFrames; ++i) {
            Push(eng::PointerEvent::Type::Move, Sweep(i));
            run.world.Step();
        }
        Player_Soldier* soldier = Player_Soldier::Instance.get().get();
        ASSERT_NE(soldier, nullptr);
        EXPECT_TRUE(soldier->aiming()) << "through the scope";
        long total = 0, worst = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            Push(eng::PointerEvent::Type::Move, Sweep(kWarmUpFrames + 1 + i));
            const long before = eng::test::AllocationCount();
            run.world.Step();
            const long n = eng::test::AllocationCount() - before;
            total += n;
            worst = std::max(worst, n);
        }
        EXPECT_EQ(total, 0) << "worst frame: " << worst << " allocations";
        EXPECT_EQ(run.records.targets.size(), 1u) << "nothing new came into the window";
        EXPECT_LT(eng::Time::time() - revealed, 4.4);
        EXPECT_TRUE(soldier->aiming());
    }
}

}  // namespace
}  // namespace vorn::test
