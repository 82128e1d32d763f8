// Headshot bullet time on a real sniper rifle: the flight from the muzzle to the hit point, the time scale
// following the curve by travel ratio and coming back to what it was, the explosion before the end, the one
// bullet reused, a lost bullet replaced, and the routine cut short without leaving the game slowed.
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/weapons/Bullet.h"
#include "game/combat/weapons/Weapon.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using eng::AnimationCurve;
using eng::Vec3;

namespace vorn::test {
namespace {

class Runner : public eng::Component {};

// Null entries count as hidden, and an empty list gives true as well.
bool Hidden(const Bullet& bullet) {
    for (const auto& r : bullet.renderers)
        if (r && r->enabled()) return false;
    return true;
}

// An effect counts when its object is active in the hierarchy and it still reports itself alive,
// so one that has been switched off does not count.
bool ImpactAlive(const Bullet& bullet) {
    for (const auto& fx : bullet.explosionFx)
        if (fx && fx->gameObject().activeInHierarchy() && fx->IsAlive(true)) return true;
    return false;
}

// The routine runs on a separate component, with the weapon hanging below it. Tests can thus stop
// the routine or destroy its runner, while the overs counter tells how often the end callback ran.
class WeaponBulletTimeTest : public testing::Test {
protected:
    // The target is off the weapon's axis, sideways and in height, so a bullet that merely flew
    // straight ahead would miss it.
    const Vec3 kTarget{0.5f, 1.6f, 25.0f};

    WeaponBulletTimeTest() {
        WeaponPrefabs::Register();
        runner = eng::GameObject::Create("Soldier")->AddComponent<Runner>();
        eng::GameObject* go = eng::Instantiate(WeaponPrefabs::kSniperNames[0], Vec3(0, 1.4f, 0), eng::Quat(1, 0, 0, 0),
                                               &runner->transform());
        weapon = go->GetComponent<Weapon>();
    }

    eng::RoutineHandle Start(AnimationCurve curve, float duration) {
        AimInfo aim;
        aim.damagePos = kTarget;
        return runner->StartRoutine(weapon->HeadshotBulletTime(aim, std::move(curve), duration, [this] { ++overs; }));
    }

    Vec3 Muzzle() const { return weapon->bulletSpawn->position(); }

    TestWorld world;
    Runner* runner = nullptr;
    Weapon* weapon = nullptr;
    int overs = 0;
};

TEST_F(WeaponBulletTimeTest, FlightFollowsTheCurveAndTheTimeScaleComesBack) {
    struct Case {
        const char* what;
        AnimationCurve curve;
        float before;       // the time scale when the shot lands
        float duration;     // game seconds of flight
        float realSeconds;  // what that takes at the curve's pace
    };
    // Real time is flight time divided by scale: 0.5 game seconds at half speed take 1.0 real
    // second. The -1 skips the pace check for the curve whose scale changes on the way.
    const std::vector<Case> cases = {
        {"default curve", AnimationCurve::Constant(0, 1, 1), 1.0f, 1.5f, 1.5f},
        {"half speed", AnimationCurve::Constant(0, 1, 0.5f), 1.0f, 0.5f, 1.0f},
        {"slowing down, game already slowed", AnimationCurve::Linear(0, 1, 1, 0.25f), 0.8f, 1.0f, -1},
        {"unauthored curve runs at full speed", AnimationCurve(), 1.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        overs = 0;
        eng::Time::SetTimeScale(c.before);
        Start(c.curve, c.duration);
        // The bullet is examined before the first step, so detaching, showing and turning it must
        // already happen while the routine is being started.
        Bullet* bullet = weapon->Bullet();
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->transform().parent(), nullptr) << "detached to the scene root";
        EXPECT_FALSE(Hidden(*bullet));
        EXPECT_GT(glm::dot(bullet->transform().forward(), eng::Vector::Normalized(kTarget - Muzzle())), 0.9999f);

        const Vec3 from = bullet->transform().position();
        int frames = 0;
        // From the second case on, the reused bullet arrives with a ratio of 1, so this loop
        // depends on Start having put it back to 0. The limit of 1000 frames ends the loop if the
        // flight stalls, and the distance check below then fails.
        while (bullet->TravelRatio < 1 && frames < 1000) {
            world.Step();
            ++frames;
            const float r = bullet->TravelRatio;
            const float expectedScale = c.curve.keys().empty() ? 1.0f : c.curve.Evaluate(r);
            // Scale and position are both compared with the ratio read after the same step. This
            // ties them together within a frame; a scale lagging one frame behind would fail on
            // the sloping curve.
            ASSERT_NEAR(eng::Time::timeScale(), expectedScale, 1e-5f) << "frame " << frames;
            ASSERT_LT(eng::Vector::Distance(bullet->transform().position(), glm::mix(from, kTarget, r)), 1e-3f);
        }
        if (c.realSeconds > 0) {
            EXPECT_NEAR(frames * TestWorld::kFrame, c.realSeconds, 2 * TestWorld::kFrame);
        }
        EXPECT_LT(eng::Vector::Distance(bullet->transform().position(), kTarget), 1e-4f);

        ASSERT_TRUE(world.RunUntil([&] { return overs == 1; }, 3.0));
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.before);
        EXPECT_TRUE(Hidden(*bullet));
        EXPECT_FALSE(ImpactAlive(*bullet)) << "the end waits for the impact";
        EXPECT_EQ(bullet->transform().parent(), nullptr) << "it stays at the hit point for the next time";
    }
}

TEST_F(WeaponBulletTimeTest, TheImpactPlaysBetweenArrivalAndTheEnd) {
    Start(AnimationCurve::Constant(0, 1, 1), 0.5f);
    Bullet* bullet = weapon->Bullet();
    // Arrival and impact are separate moments: the effect is still off in the frame where the
    // ratio reaches 1 and must be alive two frames later, with the bullet visible and the end
    // callback not yet run.
    ASSERT_TRUE(world.RunUntil([&] { return bullet->TravelRatio >= 1; }, 2.0));
    EXPECT_FALSE(ImpactAlive(*bullet));
    world.Step(2);
    EXPECT_TRUE(ImpactAlive(*bullet));
    EXPECT_EQ(overs, 0);
    EXPECT_FALSE(Hidden(*bullet));
    ASSERT_TRUE(world.RunUntil([&] { return overs == 1; }, 2.0));
}

TEST_F(WeaponBulletTimeTest, TheOneBulletIsReusedFromWhereItStopped) {
    Bullet* first = weapon->Bullet();
    Start(AnimationCurve::Constant(0, 1, 1), 0.3f);
    ASSERT_TRUE(world.RunUntil([&] { return overs == 1; }, 3.0));
    Start(AnimationCurve::Constant(0, 1, 1), 0.3f);
    EXPECT_EQ(weapon->Bullet(), first);
    // No frame has passed since the second start, so the return from the hit point to the muzzle
    // must be immediate.
    EXPECT_LT(eng::Vector::Distance(first->transform().position(), Muzzle()), 1e-4f) << "back at the muzzle";
    EXPECT_EQ(first->TravelRatio, 0.0f);
    ASSERT_TRUE(world.RunUntil([&] { return overs == 2; }, 3.0));
}

TEST_F(WeaponBulletTimeTest, ALostBulletIsReplacedAtTheSceneRoot) {
    // The step after Destroy lets the weapon's reference read as null. The next shot then has to
    // create a bullet by itself and detach it like the original.
    eng::Destroy(&weapon->Bullet()->gameObject());
    world.Step();
    ASSERT_EQ(weapon->Bullet(), nullptr);
    Start(AnimationCurve::Constant(0, 1, 1), 0.3f);
    Bullet* replacement = weapon->Bullet();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->transform().parent(), nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return overs == 1; }, 3.0));
    EXPECT_LT(eng::Vector::Distance(replacement->transform().position(), kTarget), 1e-4f);
}

TEST_F(WeaponBulletTimeTest, ABulletDestroyedInFlightStillEndsTheBulletTime) {
    eng::Time::SetTimeScale(1);
    // At a scale of 0.2 the 2 game seconds would take 10 real ones, so ten frames leave the bullet
    // well on its way. The end must then come from noticing the loss, not from arriving.
    Start(AnimationCurve::Constant(0, 1, 0.2f), 2.0f);
    world.Step(10);
    ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    eng::Destroy(&weapon->Bullet()->gameObject());
    ASSERT_TRUE(world.RunUntil([&] { return overs == 1; }, 1.0));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(WeaponBulletTimeTest, StoppingTheRoutineMidFlightRestoresTheTimeScale) {
    struct Case {
        const char* what;
        bool destroyRunner;
    };
    // The destroyed runner has to come last, because the weapon hangs below it and later rounds
    // would need both.
    for (const Case c : {Case{"stopped", false}, Case{"runner destroyed", true}}) {
        SCOPED_TRACE(c.what);
        // A starting scale of 0.9 tells restoring the previous value apart from simply setting 1.
        eng::Time::SetTimeScale(0.9f);
        const eng::RoutineHandle handle = Start(AnimationCurve::Constant(0, 1, 0.3f), 2.0f);
        // The weapon hangs under the runner and may go with it; the flying bullet does not.
        const eng::Ref<Bullet> bullet = weapon->Bullet();
        world.Step(10);
        ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0.3f);
        if (c.destroyRunner) {
            eng::Destroy(runner);
        } else {
            runner->StopRoutine(handle);
        }
        world.Step(2);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.9f);
        ASSERT_TRUE(bullet);
        const Vec3 at = bullet->transform().position();
        world.Step(10);
        EXPECT_TRUE(eng::Vector::Equal(bullet->transform().position(), at)) << "the flight tween is gone";
        // Cutting the routine short restores the scale but does not count as a finished bullet
        // time, so the callback stays unused.
        EXPECT_EQ(overs, 0);
    }
}

// With the bullet destroyed and an unknown prefab name, no replacement can be made. The callback
// must still run, here within the start call itself, or a caller waiting for it would hang. The
// time scale has to stay untouched.
TEST_F(WeaponBulletTimeTest, AWeaponThatCannotFlyABulletStillRunsOnOver) {
    weapon->bulletPrefab = "NoSuchBullet";
    eng::Destroy(&weapon->Bullet()->gameObject());
    world.Step();
    eng::Log::BeginCapture();
    const float before = eng::Time::timeScale();
    Start(AnimationCurve::Constant(0, 1, 0.5f), 1.0f);
    EXPECT_TRUE(eng::Log::CapturedContains("NoSuchBullet", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(eng::Time::timeScale(), before);
}

}  // namespace
}  // namespace vorn::test
