// Frames of the mass-kill hunt in steady play allocate nothing: the whole crowd running down the field with their
// headers over them and the countdown ticking, while the player watches, and while the player holds the machine
// gun's fire and sweeps it to and fro over their heads. The window opens once every runner is on its way and the
// "KILL THEM ALL!" word has gone, and closes long before the quickest runner reaches the line, so nothing is
// spawned or put away in it.
//
// The held case takes the first-person gun out of the scene first: its kick on every shot starts a routine of its
// own, which allocates (three allocations a shot), and that belongs to the gun, not to this level.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/characters/Player_Soldier.h"
#include "game/combat/weapons/FPSWeaponParent.h"
#include "game/core/IDamagable.h"
#include "tests/game/levels/masskill/MassKillRun.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorn::test {
namespace {

constexpr int kWarmUpFrames = 100;     // past the last start lag, the gun's warm-up and the action word's 1.4 s
constexpr int kMeasuredFrames = 180;   // three seconds: some twenty-five shots when firing
constexpr float kAboveTheHeads = 300;  // pixels of drag up: the sweep passes over the crowd, in the sky

void Push(eng::PointerEvent::Type type, eng::Vec2 at) {
    eng::PointerEvent e;
    e.type = type;
    e.position = at;
    eng::Input::PushPointer(e);
}

eng::Vec2 Centre() { return {eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f}; }

eng::Vec2 Sweep(int frame) {
    const float x = static_cast<float>((frame % 90) - 45) * 3;  // pixels, back and forth
    return Centre() + eng::Vec2(x, kAboveTheHeads);
}

TEST(MassKillSteadyFrames, TheHuntAllocatesNothingWatchedOrUnderHeldFire) {
    eng::Log::SetConsoleLevel(eng::Log::Level::Error);
    struct Case {
        const char* what;
        bool fire;
    };
    for (const Case& c : {Case{"watching", false}, Case{"holding the fire over their heads", true}}) {
        SCOPED_TRACE(c.what);
        MassKillRun run(MassKillRun::Seeded(c.fire ? 2u : 1u));
        ASSERT_TRUE(run.RunToHunt());
        // The crosshair's ray looks up whom each bone it hits belongs to; the first time a kind of bone is hit fills
        // a type cache once. Do it here for every bone, whether or not the crowd has run into the crosshair before
        // the window opens.
        Gamer* someone = run.contestants.front().get();
        ASSERT_FALSE(someone->ragdollColliders().empty());
        for (const eng::Ref<eng::Collider>& bone : someone->ragdollColliders()) {
            ASSERT_EQ(bone->GetComponentInParent<IDamagable>(true), someone);
        }
        int attacks = 0;
        eng::Subscription counting = EventManager::onAttack.Subscribe([&attacks](AttackDef) { ++attacks; });
        if (c.fire) {
            for (FPSWeaponParent* gun : eng::SceneManager::GetActiveScene().FindObjectsOfType<FPSWeaponParent>(true)) {
                eng::World::Current().Destroy(gun->gameObject());
            }
            Push(eng::PointerEvent::Type::Down, Centre());
            run.Step();  // the press is taken where it lands, before the drag
        }
        for (int i = 1; i <= kWarmUpFrames; ++i) {
            if (c.fire) Push(eng::PointerEvent::Type::Move, Sweep(i));
            run.Step();
        }
        Player_Soldier* soldier = Player_Soldier::Instance.get().get();
        ASSERT_NE(soldier, nullptr);
        EXPECT_EQ(soldier->machineGunFiring(), c.fire);
        attacks = 0;
        long total = 0, worst = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            if (c.fire) Push(eng::PointerEvent::Type::Move, Sweep(kWarmUpFrames + 1 + i));
            const long before = eng::test::AllocationCount();
            run.Step();
            const long n = eng::test::AllocationCount() - before;
            total += n;
            worst = std::max(worst, n);
        }
        EXPECT_EQ(total, 0) << "worst frame: " << worst << " allocations";
        if (c.fire) {
            EXPECT_GE(attacks, 20) << "the gun fired all along";
        }
        EXPECT_TRUE(run.records.deaths.empty()) << "nobody was hit";
        EXPECT_TRUE(run.records.lineHits.empty()) << "nobody reached the line yet";
        EXPECT_EQ(static_cast<int>(run.Running().size()), MassKillScene::kContestants);
        EXPECT_LT(eng::Time::time() - run.HuntStart(), 5) << "the quickest runner needs ten";
    }
}

}  // namespace
}  // namespace vorn::test
