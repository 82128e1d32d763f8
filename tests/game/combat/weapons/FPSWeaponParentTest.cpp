// The first-person weapon holder: hidden and lowered until the first aim, raised and lowered by onAim, kicked
// back by ordinary shots (not by the bullet-time one), and gone from the bus once destroyed.
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/weapons/FPSWeaponParent.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/EventManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using eng::Vec3;

namespace vorn::test {
namespace {

// The expected poses derive from the authored one, so the holder's position and angles are set
// before the component is added. The world and the event bus connect the tests to the holder: they
// fire events and then step frames until the pose settles.
class FPSWeaponParentTest : public testing::Test {
protected:
    const Vec3 kBasePos{0.2f, -0.24f, 0.42f};
    const Vec3 kAuthoredEuler{0, 30, 0};

    // A holder authored turned 30° to the right, with a weapon and its muzzle flash below it.
    FPSWeaponParentTest() {
        camera = eng::GameObject::Create("Camera");
        eng::World::BuildScope scope(eng::World::Current());
        holder = eng::GameObject::Create("Holder", &camera->transform());
        holder->transform().SetLocalPosition(kBasePos);
        holder->transform().SetLocalEulerAngles(kAuthoredEuler);
        eng::GameObject* gun = eng::GameObject::Create("Gun", &holder->transform());
        auto* weapon = gun->AddComponent<Weapon>();
        weapon->weaponType = WeaponType::MachineGun;
        muzzle = eng::GameObject::Create("Muzzle", &gun->transform())->AddComponent<eng::ParticleSystem>();
        muzzle->playOnAwake = false;
        muzzle->bursts = {{0.0f, 3}};
        weapon->muzzleFX = muzzle;
        parent = holder->AddComponent<FPSWeaponParent>();
    }

    // Lowered means pitched to -50 and turned 20 degrees left of the authored yaw. With the
    // authored 30 this gives (-50, 10, 0), while the aimed pose is (2, 30, 0). Only the yaw comes
    // from the authored angles; both pitches are fixed.
    eng::Quat HideRot() const { return eng::Rotation::Euler(-50, kAuthoredEuler.y - 20, 0); }
    eng::Quat AimRot() const { return eng::Rotation::Euler(2, kAuthoredEuler.y, 0); }
    bool RotationIs(const eng::Quat& q) const { return eng::Rotation::Equal(holder->transform().localRotation(), q); }
    // Measured from the authored position, so zero means at rest and a negative z means pushed
    // back.
    Vec3 Offset() const { return holder->transform().localPosition() - kBasePos; }

    // The fatal assertion leaves this helper but not the calling test, which would carry on after
    // a failure. When the weapon is already raised, the condition holds without a new turn.
    void RaiseAndSettle() {
        EventManager::Fire_onAim(true);
        ASSERT_TRUE(world.RunUntil([&] { return RotationIs(AimRot()); }, 5.0));
    }

    static AttackDef Shot(bool bulletTime) {
        AttackDef record;
        record.isBulletTime = bulletTime;
        return record;
    }

    TestWorld world;
    eng::GameObject* camera = nullptr;
    eng::GameObject* holder = nullptr;
    eng::ParticleSystem* muzzle = nullptr;
    FPSWeaponParent* parent = nullptr;
};

// Half a second without an aim shows that the holder does not come up by itself with time.
TEST_F(FPSWeaponParentTest, StaysHiddenAndLoweredUntilTheFirstAim) {
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(RotationIs(HideRot()));
    world.RunFor(0.5);
    EXPECT_FALSE(holder->activeSelf());
}

// The holder is inactive when the first aim arrives, so its subscription must work in that state.
// Activation and aim state change inside the event call, while the turn needs frames: after three
// steps the rotation is at neither end.
TEST_F(FPSWeaponParentTest, AimRaisesAndLowersAndTheHolderStaysVisible) {
    EventManager::Fire_onAim(true);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(parent->aimState());
    world.Step(3);
    EXPECT_FALSE(RotationIs(HideRot())) << "it turns over several frames";
    EXPECT_FALSE(RotationIs(AimRot()));
    ASSERT_TRUE(world.RunUntil([&] { return RotationIs(AimRot()); }, 5.0));

    EventManager::Fire_onAim(false);
    EXPECT_FALSE(parent->aimState());
    ASSERT_TRUE(world.RunUntil([&] { return RotationIs(HideRot()); }, 5.0));
    EXPECT_TRUE(holder->activeSelf());
}

// Three changes arrive within one frame while the first turn is under way, and the last one asks
// for lowering. A second routine left running would pull towards the aimed pose, which the ten
// extra frames after settling would reveal.
TEST_F(FPSWeaponParentTest, ChangingTheAimMidwayTurnsBackWithoutASecondRoutine) {
    EventManager::Fire_onAim(true);
    world.Step(5);
    EventManager::Fire_onAim(false);
    EventManager::Fire_onAim(true);
    EventManager::Fire_onAim(false);
    ASSERT_TRUE(world.RunUntil([&] { return RotationIs(HideRot()); }, 5.0));
    world.Step(10);
    EXPECT_TRUE(RotationIs(HideRot())) << "no leftover routine pulls it elsewhere";
}

// Deactivation stops the raise routine; the next aim must still raise the weapon.
TEST_F(FPSWeaponParentTest, AimAfterADeactivationMidwayStillRaises) {
    EventManager::Fire_onAim(true);
    world.Step(5);
    // The aim state is still true when the holder goes inactive, so the next event repeats the
    // same value. A handler that skipped unchanged values, or believed the stopped routine was
    // still turning, would leave the weapon half raised.
    holder->SetActive(false);
    world.Step();
    EventManager::Fire_onAim(true);
    EXPECT_TRUE(world.RunUntil([&] { return RotationIs(AimRot()); }, 5.0));
}

// Both cases run on one holder, so the second also relies on the first kick having settled.
TEST_F(FPSWeaponParentTest, OrdinaryShotsKickAndFlashButTheBulletTimeShotDoesNot) {
    struct Case {
        bool bulletTime;
        bool kicks;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.bulletTime ? "bullet time" : "ordinary");
        RaiseAndSettle();
        // Clearing and stopping the flash ensures that IsPlaying afterwards tells about this shot
        // alone, not about an earlier one.
        muzzle->Clear();
        muzzle->Stop();
        EventManager::Fire_onAttack(Shot(c.bulletTime));
        EXPECT_EQ(muzzle->IsPlaying(), c.kicks);
        float deepest = 0, widest = 0;
        // Sixty frames cover the kick and the return. The extremes are gathered on the way because
        // the last frame alone would show just the rest position.
        for (int i = 0; i < 60; ++i) {
            world.Step();
            deepest = std::min(deepest, Offset().z);
            widest = std::max({widest, std::abs(Offset().x), std::abs(Offset().y)});
        }
        if (c.kicks) {
            EXPECT_LT(deepest, -0.005f) << "pushed back toward the camera";
            EXPECT_GE(deepest, -0.1f);
            EXPECT_LE(widest, 0.04f);
        } else {
            // Exact equality is meant: subtracting the unchanged base position gives exactly zero,
            // so even a tiny movement would show.
            EXPECT_EQ(deepest, 0.0f);
            EXPECT_EQ(widest, 0.0f);
        }
        EXPECT_TRUE(eng::Vector::Equal(holder->transform().localPosition(), kBasePos)) << "settles back";
    }
}

// The shot reaches a holder that is still inactive. The capture opens before the event and stays
// open for five frames, so errors logged by the handler and errors logged later are both noticed.
TEST_F(FPSWeaponParentTest, ShotsBeforeTheFirstAimLeaveNoErrorAndNoMovement) {
    eng::Log::BeginCapture();
    EventManager::Fire_onAttack(Shot(false));
    world.Step(5);
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(eng::Vector::Equal(holder->transform().localPosition(), kBasePos));
}

TEST_F(FPSWeaponParentTest, ADestroyedHolderLeavesTheBus) {
    // The counts are taken while the holder is subscribed and compared as a difference of one. The
    // test therefore does not depend on how many other handlers are on the bus.
    const size_t aimHandlers = EventManager::onAim.Count();
    const size_t attackHandlers = EventManager::onAttack.Count();
    eng::Destroy(holder);
    world.Step();
    EXPECT_EQ(EventManager::onAim.Count(), aimHandlers - 1);
    EXPECT_EQ(EventManager::onAttack.Count(), attackHandlers - 1);
    eng::Log::BeginCapture();
    // Firing both events again would call a handler that had stayed behind, and the capture looks
    // for the error this would log.
    EventManager::Fire_onAim(true);
    EventManager::Fire_onAttack(Shot(false));
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

TEST(FPSWeaponPrefabTest, HoldsTheMachineGunAndFlashesItsMuzzleOnAShot) {
    TestWorld world;
    WeaponPrefabs::Register();
    eng::GameObject* camera = eng::GameObject::Create("Camera");
    eng::GameObject* fps = eng::Instantiate(WeaponPrefabs::kFPSMachineGunName, &camera->transform());
    ASSERT_NE(fps, nullptr);
    ASSERT_NE(fps->GetComponent<FPSWeaponParent>(), nullptr);
    EXPECT_FALSE(fps->activeSelf());
    // The argument asks for inactive objects too, which matters because the holder has just been
    // found inactive.
    auto* gun = fps->GetComponentInChildren<Weapon>(true);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->gameObject().name(), WeaponPrefabs::kMachineGunName);
    EXPECT_EQ(gun->Weapon_Type(), WeaponType::MachineGun);

    EventManager::Fire_onAim(true);
    world.Step();
    // A default attack record has to count as an ordinary shot here, since the flash is expected.
    // Playing is checked at once, but the particles are counted after a further step.
    EventManager::Fire_onAttack(AttackDef{});
    ASSERT_NE(gun->MuzzleFX(), nullptr);
    EXPECT_TRUE(gun->MuzzleFX()->IsPlaying());
    world.Step();
    EXPECT_GT(gun->MuzzleFX()->particleCount(), 0) << "the flash is seen";
}

// Fired half a metre from the eye, the first-person flash is drawn smaller than the same gun's flash in a guard's
// hands, core and sparks alike.
TEST(FPSWeaponPrefabTest, TheFirstPersonFlashIsSmallerThanTheHeldGunsFlash) {
    TestWorld world;
    WeaponPrefabs::Register();
    eng::GameObject* fps = eng::Instantiate(WeaponPrefabs::kFPSMachineGunName, nullptr);
    eng::GameObject* held = eng::Instantiate(WeaponPrefabs::kMachineGunName, nullptr);
    ASSERT_NE(fps, nullptr);
    ASSERT_NE(held, nullptr);
    const auto flashes = [](eng::GameObject& gun) {
        const Weapon* weapon = gun.GetComponentInChildren<Weapon>(true);
        return weapon->MuzzleFX()->gameObject().GetComponentsInChildren<eng::ParticleSystem>(true);
    };
    // The two lists are compared index by index, so both prefabs must list their flash systems in
    // the same order. The equal sizes guard against reading past the shorter list but do not check
    // the pairing.
    const auto near = flashes(*fps), far = flashes(*held);
    ASSERT_EQ(near.size(), far.size());
    ASSERT_GE(near.size(), 2u) << "the sparks and the core";
    for (size_t i = 0; i < near.size(); ++i) {
        EXPECT_LT(near[i]->startSize.max, far[i]->startSize.max * 0.5f) << near[i]->gameObject().name();
        // Equality is allowed for the speed, unlike the size: a system with zero speed on both
        // guns passes 0 <= 0 but would fail a strict comparison.
        EXPECT_LE(near[i]->startSpeed.max, far[i]->startSpeed.max * 0.5f) << near[i]->gameObject().name();
    }
}

}  // namespace
}  // namespace vorn::test
