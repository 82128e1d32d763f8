// Frames of the soldier's scene in steady state allocate nothing: the scene idle, aiming while dragging, and the
// machine gun firing with an impact effect for every shot. Any per-frame copy, list or spawned object shows up
// here as a count above zero.
#include "engine/core/Log.h"
#include "game/combat/effects/FXManager.h"
#include "tests/game/characters/SoldierScene.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

constexpr int kWarmUpFrames = 120;   // every list, cache and effect pool reaches its working size
constexpr int kMeasuredFrames = 240;  // four seconds: about forty machine-gun shots

struct Measured {
    long total = 0, worst = 0;
    size_t attacks = 0;
};

class SteadyFrames : public testing::Test {
protected:
    SteadyFrames() { eng::Log::SetConsoleLevel(eng::Log::Level::Error); }

    static void SpawnLine(SoldierScene& scene) {
        for (int i = 0; i < 10; ++i) scene.SpawnContestant({-9.5f + 19.0f * static_cast<float>(i) / 9, 0, 18});
    }

    // One frame; the scene's recorder is emptied afterwards (keeping its capacity), as its growth is its own.
    static size_t Frame(SoldierScene& scene, const std::function<void(int)>& input, int index) {
        if (input) input(index);
        scene.world.Step();
        SoldierRecords& r = scene.records;
        const size_t attacks = r.attacks.size();
        for (auto* list : {&r.aims, &r.reloads, &r.shots}) list->clear();
        r.attacks.clear();
        r.attackTimes.clear();
        r.ammo.clear();
        return attacks;
    }

    static Measured Run(SoldierScene& scene, const std::function<void(int)>& input) {
        for (int i = 0; i < kWarmUpFrames; ++i) Frame(scene, input, i);
        Measured m;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const long before = eng::test::AllocationCount();
            m.attacks += Frame(scene, input, kWarmUpFrames + i);
            const long n = eng::test::AllocationCount() - before;
            m.total += n;
            m.worst = std::max(m.worst, n);
        }
        return m;
    }
};

TEST_F(SteadyFrames, AllocateNothing) {
    struct Case {
        const char* what;
        bool effects;
        const char* weapon;  // null: the default sniper
        bool press;
        bool drag;
        bool shots;  // the run must contain attacks
    };
    const std::vector<Case> cases = {
        {"nobody touching the screen", true, nullptr, false, false, false},
        {"aiming and dragging to and fro", true, nullptr, true, true, false},
        {"machine gun firing, with impact effects", true, "Weapon_MachineGun", true, false, true},
        {"machine gun firing, without the effects manager", false, "Weapon_MachineGun", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoldierScene::Options options;
        options.effects = c.effects;
        SoldierScene scene(options);
        SpawnLine(scene);
        if (c.weapon != nullptr) {
            scene.soldier->overrideWeaponPrefab = true;
            scene.soldier->weaponPrefab = c.weapon;
            EventManager::Fire_onPanelClose();
        }
        scene.StartPlay();
        if (c.press) scene.Press();
        std::function<void(int)> input;
        if (c.drag) {
            input = [&scene](int frame) {
                const float sweep = static_cast<float>((frame % 120) - 60) * 4;  // pixels, back and forth
                scene.Push(eng::PointerEvent::Type::Move, SoldierScene::Centre() + eng::Vec2(sweep, sweep * 0.25f));
            };
        }
        const Measured m = Run(scene, input);
        EXPECT_EQ(m.total, 0) << "worst frame: " << m.worst << " allocations";
        if (c.shots) {
            EXPECT_GE(m.attacks, 30u);
        }
        if (c.shots && c.effects) {
            ASSERT_NE(FXManager::Instance.get(), nullptr);
            EXPECT_NE(FXManager::Instance.get()->lastSpawned(), nullptr) << "the shots left impact effects";
        }
    }
}

}  // namespace
}  // namespace vorn::test
