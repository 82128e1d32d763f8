// The player's soldier in its scene: the touch turned into aim, the sniper's release and its headshot bullet
// time, the magazine and its reload, the machine gun held down, and what its shots set off among contestants
// and guards.
#include "content/prefabs/EffectPrefabs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/AnimState_Reload.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/combat/effects/FXManager.h"
#include "game/combat/weapons/SkinObj.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/Tags.h"
#include "game/economy/SkinData.h"
#include "game/economy/Upgrade.h"
#include "game/economy/WeaponData.h"
#include "tests/game/characters/SoldierScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using eng::Vec3;

namespace vorn::test {
namespace {

// Ahead of the post at standing height: far enough for a sniper, near enough for a clean headshot.
const Vec3 kAhead{0.3f, 0, 16};
// The pair stands six units apart, one on each side of x = 0, so that a shot at the head of one
// does not pass through the other.
const Vec3 kLeft{-2.5f, 0, 18};
const Vec3 kRight{3.5f, 0, 17};

class Soldier : public ::testing::Test {
protected:
    // Capture starts before the test body builds its scene. The scene is a local of that body and
    // is gone before TearDown runs, so errors logged while it is built, played or torn down all
    // count.
    void SetUp() override { eng::Log::BeginCapture(); }
    void TearDown() override {
        // A single error-level line fails the test even if every expectation in its body held, and
        // the line's text is printed as the reason. Lower levels pass.
        for (const eng::Log::Line& line : eng::Log::EndCapture()) {
            EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
        }
    }
};

// A release before the scope had time to settle only lowers it.
TEST_F(Soldier, APressReleasedWithinAFifthOfASecondShootsNothingAndClosesTheScope) {
    SoldierScene scene;
    scene.SpawnContestant(kAhead);
    scene.StartPlay();
    scene.Press();
    // Half of the fifth of a second that a hold must last before its release shoots.
    scene.world.RunFor(0.1);
    scene.Release();
    // A further second, so that a shot fired late would still land in the records.
    scene.world.RunFor(1);
    EXPECT_TRUE(scene.records.attacks.empty());
    // One entry per aim event: true from the press, false from the release that gave up the shot.
    EXPECT_EQ(scene.records.aims, (std::vector<bool>{true, false}));
    EXPECT_EQ(scene.records.ammo, std::vector<int>{3}) << "only the magazine loaded at the start";
    EXPECT_FALSE(scene.soldier->aiming());
}

// The crosshair on a head: the first headshot of a regular level flies in bullet time, the second is a plain
// shot; the hardcore challenge never slows down.
TEST_F(Soldier, AHeadshotGivesBulletTimeOncePerLevelAndNeverInTheHardcoreChallenge) {
    struct Case {
        LevelKind kind;
        int bulletTimes;
    };
    // Each kind gets a scene of its own, so the once-per-level count starts again at zero.
    for (const Case& c : {Case{LevelKind::Regular, 1}, Case{LevelKind::Bonus, 1}, Case{LevelKind::Hardcore, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SoldierScene::Options options;
        options.levelKind = c.kind;
        SoldierScene scene(options);
        Gamer& first = scene.SpawnContestant(kLeft);
        Gamer& second = scene.SpawnContestant(kRight);
        scene.StartPlay();

        for (Gamer* target : {&first, &second}) {
            scene.Press();
            scene.DragAimAt(SoldierScene::HeadOf(*target));
            // The aim is checked before the trigger is let go. A drag that missed the head fails
            // here instead of showing up later as a wrong number of bullet times.
            ASSERT_EQ(SoldierScene::UnderCrosshair().target.get(), static_cast<IDamagable*>(target));
            ASSERT_TRUE(SoldierScene::UnderCrosshair().collider->CompareTag(Tags::Head));
            const size_t before = scene.records.attacks.size();
            scene.Release();
            // Ready is awaited rather than a fixed time, because the bullet-time shot takes much
            // longer than the plain one. The limit of 20 covers the slowed flight.
            ASSERT_TRUE(scene.world.RunUntil([&] { return scene.soldier->ready(); }, 20));
            // Exactly one attack per release: the slowed bullet must not be reported a second time
            // when it arrives.
            ASSERT_EQ(scene.records.attacks.size(), before + 1);
            EXPECT_TRUE(target->isDeath());
            EXPECT_EQ(scene.records.attacks.back().aimInfo.target.get(), static_cast<IDamagable*>(target));
            scene.world.RunFor(1);
        }
        EXPECT_EQ(scene.records.bulletTimeBegins, c.bulletTimes);
        EXPECT_EQ(scene.records.bulletTimeEnds, c.bulletTimes);
        EXPECT_EQ(scene.soldier->bulletTimeCount(), c.bulletTimes);
        // attacks[0] belongs to the left contestant, shot first. For the hardcore case bulletTimes
        // is 0, so the right side is false and the first headshot must be a plain shot as well.
        EXPECT_EQ(scene.records.attacks[0].isBulletTime, c.bulletTimes == 1);
        EXPECT_FALSE(scene.records.attacks[1].isBulletTime) << "the second headshot is a plain shot";
        EXPECT_EQ(scene.records.shots, (std::vector<bool>{true, true}));
        // The load at the start, then one entry per shot. One round is left, so no reload mixes
        // into the list.
        EXPECT_EQ(scene.records.ammo, (std::vector<int>{3, 2, 1}));
    }
}

// However the authored curve ends, the game runs on afterwards at the speed it had before the shot.
TEST_F(Soldier, AfterBulletTimeTheTimeScaleIsTheOneBeforeWhateverTheCurveEndsAt) {
    // An end at 0.3 would leave the game crawling and one at 1.7 would leave it racing if the last
    // value of the curve stayed in force.
    for (float curveEnd : {0.3f, 1.0f, 1.7f}) {
        SCOPED_TRACE(curveEnd);
        SoldierScene scene;
        Gamer& target = scene.SpawnContestant(kAhead);
        // The curve must be in place before the shot that plays it. Its low point of 0.2 lies in
        // the middle, below each of the three end values, so the dip can be told from the end.
        scene.soldier->bulletTimeSlowMotion = eng::AnimationCurve({{0, 1}, {0.5f, 0.2f}, {1, curveEnd}});
        scene.StartPlay();
        scene.Press();
        scene.DragAimAt(SoldierScene::HeadOf(target));
        // Set after the aiming and right before the release, and deliberately not 1. With a scale
        // of 1, code that simply reset the clock to normal speed would pass too.
        eng::Time::SetTimeScale(0.8f);
        scene.Release();
        // Bullet time has already begun when Release returns; what follows depends on that.
        ASSERT_EQ(scene.records.bulletTimeBegins, 1);
        float slowest = eng::Time::timeScale();
        ASSERT_TRUE(scene.world.RunUntil(
            [&] {
                // Sampled each time the condition is tried, because the dip is over by the time
                // the wait ends.
                slowest = std::min(slowest, eng::Time::timeScale());
                return scene.records.bulletTimeEnds == 1;
            },
            30));
        // Neither the starting scale of 0.8 nor a curve end of 0.3 is below this limit, so it
        // takes the dip in the middle to pass.
        EXPECT_LT(slowest, 0.3f) << "the flight was slowed down";
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.8f);
        EXPECT_TRUE(target.isDeath());
        EXPECT_TRUE(scene.records.attacks.at(0).isBulletTime);
        EXPECT_FALSE(scene.records.aims.back()) << "the scope closes when bullet time ends";
    }
}

// Follows the magazine from full to empty and back through three phases: three shots that end in a
// reload, a release on the empty magazine while that reload is pending, and the refill once the
// animator leaves its Reload state.
TEST_F(Soldier, ThreeShotsEmptyTheMagazineAndOnlyLeavingTheReloadStateRefillsIt) {
    SoldierScene scene;
    scene.StartPlay();
    for (int shot = 0; shot < 3; ++shot) {
        scene.Press();
        // Longer than the fifth of a second the scope needs, so the release is a real shot.
        scene.world.RunFor(0.3);
        scene.Release();
        // After the first and second shot the list is still empty and both sides are true. After
        // the third the reload has been announced within the release itself, so both sides are
        // false.
        EXPECT_EQ(scene.records.reloads.empty(), shot < 2) << "the last shot starts the reload at once";
        ASSERT_TRUE(scene.world.RunUntil([&] { return scene.soldier->ready(); }, 3)) << shot;
    }
    EXPECT_EQ(scene.records.ammo, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(scene.records.attacks.size(), 3u) << "shots into nothing still land somewhere";
    // One flag per shot, false because nobody was there to be hit.
    EXPECT_EQ(scene.records.shots, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(scene.records.reloads, std::vector<bool>{true});
    EXPECT_FALSE(scene.records.aims.back()) << "the reload lowers the scope";

    // An empty magazine: an aimed release fires nothing and leaves the scope up.
    scene.world.RunFor(0.6);
    // The scope is raised through the event bus and the release goes straight to the joystick,
    // without the scene's Press and Release helpers.
    EventManager::Fire_onAim(true);
    // Past the settling time, so that it is the empty magazine, and not a release that came too
    // early, that holds the shot back.
    scene.world.RunFor(0.3);
    eng::PointerEventData release;
    release.position = SoldierScene::Centre();
    scene.joystick().OnPointerUp(release);
    scene.world.Step();
    EXPECT_EQ(scene.records.attacks.size(), 3u);
    EXPECT_TRUE(scene.records.aims.back());

    eng::Animator& animator = *scene.soldier->animator();
    ASSERT_TRUE(scene.world.RunUntil([&] { return animator.IsInState("Reload"); }, 2));
    bool refilledInReload = false;
    ASSERT_TRUE(scene.world.RunUntil(
        [&] {
            // Gathered with |= over every step of the wait. Rounds that appeared during the Reload
            // state would be missed by a single look at the end, when the state has been left.
            refilledInReload |= animator.IsInState("Reload") && scene.soldier->ammoCount() > 0;
            return scene.soldier->ammoCount() == 3;
        },
        5));
    EXPECT_FALSE(refilledInReload) << "the magazine fills only once the animator has left the reload";
    EXPECT_EQ(scene.records.ammo.back(), 3);
    // The pair frames one reload: true when it starts, false when it is done.
    EXPECT_EQ(scene.records.reloads, (std::vector<bool>{true, false}));
}

TEST_F(Soldier, ABoughtMagazineAndReloadSpeedAreWhatTheSoldierLoadsAndPlays) {
    SoldierScene scene;
    Upgrade::SetCount_MagazineCapacity(2);
    // Both upgrades have to be stored before the panel closes, since that event is what makes the
    // soldier take them over.
    Upgrade::SetRatio_ReloadSpeed(2.5f);
    EventManager::Fire_onPanelClose();  // the menu's upgrades take effect with the re-created model
    scene.StartPlay();
    EXPECT_FLOAT_EQ(scene.soldier->animator()->GetFloat("reloadSpeed"), 2.5f);
    for (int shot = 0; shot < 2; ++shot) {
        scene.Press();
        scene.world.RunFor(0.3);
        scene.Release();
        ASSERT_TRUE(scene.world.RunUntil([&] { return scene.soldier->ready(); }, 3));
    }
    // Two entries mean the reload has both begun and finished, so the refill is already in the
    // ammunition list below.
    ASSERT_TRUE(scene.world.RunUntil([&] { return scene.records.reloads.size() == 2; }, 5));
    // The bought capacity of 2 replaces the usual 3 from the first load on: two shots bring it to
    // 0 and the reload fills it to 2 again.
    EXPECT_EQ(scene.records.ammo, (std::vector<int>{2, 1, 0, 2}));
}

// Held down, the machine gun warms up for 0.6 s and then fires every tenth of a second or a frame more.
TEST_F(Soldier, TheMachineGunFiresWhileHeldAfterItsWarmUpWithoutUsingAmmunition) {
    SoldierScene scene;
    // The override and the weapon's name must be set before the panel closes, because the weapon
    // is created anew along with the model at that point. The assertion on the type confirms that
    // it took hold.
    scene.soldier->overrideWeaponPrefab = true;
    scene.soldier->weaponPrefab = std::string(WeaponPrefabs::kMachineGunName);
    EventManager::Fire_onPanelClose();
    ASSERT_EQ(scene.soldier->weapon()->Weapon_Type(), WeaponType::MachineGun);
    scene.StartPlay();

    scene.Press();
    const double aimedAt = eng::Time::time();
    scene.world.RunFor(2);
    // A copy, so the intervals are judged on the shots of these two seconds alone.
    const std::vector<double> times = scene.records.attackTimes;
    // With the first shot at about 0.7 s, the remaining 1.3 s hold up to 13 more intervals. Ten
    // leaves room for each one being stretched to the next frame.
    ASSERT_GE(times.size(), 10u);
    EXPECT_NEAR(times[0] - aimedAt, 0.7, 2 * TestWorld::kFrame) << "0.6 s warm-up, then one interval";
    for (size_t i = 1; i < times.size(); ++i) {
        // Shots fall on frames, so an interval may run over by up to one frame but never fall
        // short. The 1e-6 absorbs rounding, and the extra half frame above keeps the upper limit
        // off the exact edge.
        EXPECT_GT(times[i] - times[i - 1], 0.1 - 1e-6);
        EXPECT_LT(times[i] - times[i - 1], 0.1 + 1.5 * TestWorld::kFrame);
    }
    EXPECT_TRUE(scene.soldier->machineGunFiring());
    EXPECT_NE(CamStickControl::RotDiff.get(), Vec3(0.0f)) << "every shot kicks the view";

    scene.Release();
    // Counted after the release, so that a shot fired by the release itself would not be mistaken
    // for the gun running on.
    const size_t fired = scene.records.attacks.size();
    scene.world.RunFor(1);
    EXPECT_EQ(scene.records.attacks.size(), fired) << "letting go stops the gun";
    EXPECT_FALSE(scene.soldier->machineGunFiring());
    EXPECT_EQ(scene.soldier->ammoCount(), 3);
    EXPECT_EQ(scene.records.ammo, std::vector<int>{3});
    EXPECT_EQ(scene.records.bulletTimeBegins, 0);
    EXPECT_FALSE(scene.records.aims.back()) << "a machine-gun release lowers the weapon";
}

// A drag across the reference width turns 54 x sensitivity degrees, whatever the screen's pixels.
TEST_F(Soldier, ADragAsksForYawAndPitchInProportionToTheReferenceLayout) {
    struct Case {
        int width, height;
        double sensitivity;
        eng::Vec2 drag;
        // Negative pitch looks up, so an upward drag has a negative x here.
        Vec3 wanted;  // degrees of pitch, yaw
    };
    // First row: 54 x 0.75 x 100 / 1080 = 3.75 degrees. Half the width doubles it to 7.5, and so
    // does double the sensitivity. In the last row 100 px of a 1080 px height count as 177.8 of
    // the reference 1920, which gives 6.67 degrees.
    const std::vector<Case> cases = {
        {1080, 1920, 0.75, {100, 0}, {0, 3.75f, 0}},
        {540, 960, 0.75, {100, 0}, {0, 7.5f, 0}},
        {1080, 1920, 1.5, {-100, 0}, {0, -7.5f, 0}},
        {1080, 1920, 0.75, {0, 100}, {-3.75f, 0, 0}},                // dragging up looks up
        {1080, 1080, 0.75, {0, 100}, {-3.75f * 1920 / 1080, 0, 0}},  // a square screen: heights scale on their own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.sensitivity << ", " << c.drag.x << "," << c.drag.y);
        SoldierScene::Options options;
        options.screenWidth = c.width;
        options.screenHeight = c.height;
        // The sensitivity arrives as text, the way a remote setting does, and must be there when
        // the scene is built.
        options.remote = {{"F_AIM_SENSIVITY", std::to_string(c.sensitivity)}};
        SoldierScene scene(options);
        scene.StartPlay();
        const Vec3 before = scene.soldier->aimEuler();
        scene.Press();
        scene.MoveTo(SoldierScene::Centre() + c.drag);
        const Vec3 after = scene.soldier->aimEuler();
        // DeltaAngle takes the short way round, so a yaw stored as 352.5 still compares as -7.5.
        EXPECT_NEAR(eng::Mathf::DeltaAngle(before.y, after.y), c.wanted.y, 1e-3);
        EXPECT_NEAR(eng::Mathf::DeltaAngle(before.x, after.x), c.wanted.x, 1e-3);
        // The requested aim is checked at once, but the body follows over time. It therefore gets
        // a second to catch up and a tolerance ten times wider.
        scene.world.RunFor(1);
        EXPECT_NEAR(eng::Mathf::DeltaAngle(0, scene.soldier->transform().eulerAngles().y), c.wanted.y, 1e-2)
            << "the body turns with the yaw";
    }
}

TEST_F(Soldier, AnObstacleInFrontOfAContestantTakesTheShot) {
    SoldierScene scene;
    Gamer& hidden = scene.SpawnContestant(kAhead);
    // Centred at z = 8 and 0.3 thick, so the face towards the soldier is at 7.85. It stands from
    // the ground to a height of 4 and lies between the post and the contestant at z = 16.
    scene.SpawnWall({kAhead.x, 2, 8}, {3, 4, 0.3f});
    scene.StartPlay();
    scene.ShootAt(SoldierScene::ChestOf(hidden));
    scene.world.RunFor(1);
    ASSERT_EQ(scene.records.attacks.size(), 1u);
    // The wall is no damageable target, so the attack is still reported, with a null target and
    // the point of impact.
    EXPECT_EQ(scene.records.attacks[0].aimInfo.target.get(), nullptr);
    EXPECT_NEAR(scene.records.attacks[0].aimInfo.damagePos.z, 8 - 0.15f, 0.05f) << "the impact is on the wall";
    EXPECT_FALSE(hidden.isDeath());
    EXPECT_EQ(scene.records.shots, std::vector<bool>{false});
}

// An innocent contestant or a guard shot: every guard left turns on the player. The player dies once; the
// later shots only push the body.
TEST_F(Soldier, ShootingAnInnocentOrAGuardMakesEveryOtherGuardShootThePlayer) {
    enum class Victim { Innocent, Guard };
    for (Victim victim : {Victim::Innocent, Victim::Guard}) {
        SCOPED_TRACE(victim == Victim::Innocent ? "innocent" : "guard");
        SoldierScene scene;
        VornSoldier& left = scene.SpawnGuard({-6, 0, 20});
        scene.SpawnGuard({6, 0, 20});
        Gamer& innocent = scene.SpawnContestant(kAhead, true);
        scene.StartPlay();
        // The guard case shoots the left guard, which leaves the right one as the only possible
        // shooter.
        Agent& shot = victim == Victim::Innocent ? static_cast<Agent&>(innocent) : static_cast<Agent&>(left);
        scene.ShootAt(SoldierScene::ChestOf(shot));
        ASSERT_TRUE(shot.isDeath());

        // An innocent's death leaves both guards to fire; a guard's death leaves one.
        const int shooters = victim == Victim::Innocent ? 2 : 1;
        ASSERT_TRUE(scene.world.RunUntil([&] { return scene.records.ShotsAtPlayer() == shooters; }, 6));
        EXPECT_TRUE(scene.soldier->isDeath());
        // One death, even in the innocent case where two shots reach the player.
        EXPECT_EQ(scene.records.playerDeaths, 1);
        for (const AttackDef& a : scene.records.attacks) {
            // The list also holds the player's own shot, which is skipped here.
            if (!a.aimInfo.isPlayer) continue;
            EXPECT_EQ(a.aimInfo.target.get(), static_cast<IDamagable*>(scene.soldier));
            EXPECT_EQ(a.aimInfo.collider->GetComponentInParent<Agent>(), scene.soldier) << "a bone of the soldier";
        }
        // The dead soldier no longer aims.
        const size_t aims = scene.records.aims.size();
        // The recorder hears this event too, so the count grows by one. A second new entry would
        // mean that the dead soldier had answered with an aim event of its own.
        EventManager::Fire_onAim(true);
        EXPECT_FALSE(scene.soldier->aiming());
        EXPECT_EQ(scene.records.aims.size(), aims + 1);
    }
}

TEST_F(Soldier, ASecondGuardShotAtTheDeadPlayerOnlyPushesTheBody) {
    SoldierScene scene;
    scene.SpawnGuard({-6, 0, 20});
    scene.SpawnGuard({6, 0, 20});
    scene.StartPlay();
    // Raised directly, so both guards turn on the player without anyone being shot first and both
    // are left to fire.
    EventManager::Fire_onPlayerBecomeTarget();
    ASSERT_TRUE(scene.world.RunUntil([&] { return scene.records.ShotsAtPlayer() == 2; }, 6));
    EXPECT_EQ(scene.records.playerDeaths, 1);
    const std::vector<eng::Ref<eng::Rigidbody>>& bodies = scene.soldier->ragdollBodies();
    ASSERT_FALSE(bodies.empty());
    // A body that is no longer kinematic is moved by the physics, which is what lets a later shot
    // push it.
    EXPECT_FALSE(bodies[0]->isKinematic()) << "the body has gone limp";
}

TEST_F(Soldier, AGreenLightClosesTheScope) {
    SoldierScene scene;
    scene.StartPlay();
    scene.Press();
    scene.world.RunFor(0.5);
    ASSERT_TRUE(scene.soldier->aiming());
    // Red comes first as the counter-check: a handler that closed the scope on any change of light
    // would fail here.
    EventManager::Fire_onLightStateChanged(LightState::Red);
    EXPECT_TRUE(scene.soldier->aiming()) << "red changes nothing";
    EventManager::Fire_onLightStateChanged(LightState::Green);
    // Checked without a step in between: the scope closes inside the event. The animator's flag is
    // read after one more step.
    EXPECT_FALSE(scene.soldier->aiming());
    EXPECT_FALSE(scene.records.aims.back());
    scene.world.Step();
    EXPECT_FALSE(scene.soldier->animator()->GetBool("isAiming"));
}

// Through the scope the camera sits beside the head, where the soldier's own arm and rifle would block it.
TEST_F(Soldier, TheSoldiersOwnModelHidesWhileAimingAndShowsWhenTheAimIsLowered) {
    SoldierScene scene;
    scene.StartPlay();
    eng::GameObject& model = scene.soldier->skinObj()->gameObject();
    // Lists the enabled body meshes and renderers by address, always in the same order, so two
    // snapshots can be compared directly.
    auto enabledParts = [&] {
        std::vector<const eng::Component*> on;
        for (auto* m : model.GetComponentsInChildren<eng::CharacterMesh>(true)) if (m->enabled()) on.push_back(m);
        for (auto* m : model.GetComponentsInChildren<eng::MeshRenderer>(true)) if (m->enabled()) on.push_back(m);
        return on;
    };
    const auto before = enabledParts();
    ASSERT_GE(before.size(), 2u) << "the body and the rifle";
    scene.Press();
    scene.world.RunFor(0.3);
    EXPECT_TRUE(enabledParts().empty());
    // Lowered by the event and not by letting go, since a release after 0.3 s would fire.
    EventManager::Fire_onAim(false);
    // A renderer that was off before the aim and got switched on afterwards would make this list
    // longer, so turning everything back on is not enough.
    EXPECT_EQ(enabledParts(), before) << "exactly what showed before, the hidden bullet still hidden";
}

// A body shot on a fresh install bleeds: the impact where it lands is the blood effect, not the bullet's.
TEST_F(Soldier, ABodyShotLeavesBloodWhereItLands) {
    SoldierScene scene;
    Gamer& target = scene.SpawnContestant(kAhead);
    scene.StartPlay();
    scene.ShootAt(SoldierScene::ChestOf(target));
    ASSERT_TRUE(target.isDeath());
    FXManager* fx = FXManager::Instance.get();
    // Both the manager and its last effect are asserted first because the final check dereferences
    // them.
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->lastSpawned(), nullptr);
    EXPECT_EQ(fx->lastSpawned()->name(), EffectPrefabs::kBloodImpactName);
}

TEST_F(Soldier, ClosingThePanelReSpawnsTheSkinWithTheActiveWeapon) {
    SoldierScene scene;
    Gamer& target = scene.SpawnContestant(kAhead);
    SkinObj* oldSkin = scene.soldier->skinObj();
    // The handle turns false once the object is destroyed. The raw oldSkin pointer gives no such
    // sign and must not be used after the panel closes.
    const eng::Ref<eng::GameObject> oldModel(&oldSkin->gameObject());
    // Both choices are stored before the close event, which is when the new model and weapon are
    // picked.
    eng::Prefs::SetString(SkinData::Consts::ActiveSkinID, "Joker");
    eng::Prefs::SetString(WeaponData::Consts::ActiveWeaponId, "Ghost");

    EventManager::Fire_onPanelOpen(PanelType{});
    EXPECT_FALSE(scene.soldier->gameObject().activeSelf()) << "the shop hides the soldier";
    EventManager::Fire_onPanelClose();
    EXPECT_TRUE(scene.soldier->gameObject().activeSelf());
    EXPECT_FALSE(oldModel) << "the old model is gone";
    ASSERT_NE(scene.soldier->skinObj(), nullptr);
    EXPECT_EQ(scene.soldier->skinObj()->gameObject().name(), "Skin_Joker");
    ASSERT_NE(scene.soldier->weapon(), nullptr);
    EXPECT_EQ(scene.soldier->weapon()->gameObject().name(), "Weapon_Ghost");
    EXPECT_TRUE(scene.soldier->weapon()->transform().IsChildOf(scene.soldier->skinObj()->transform()));
    // The soldier keeps pointers into its model. The animator, the weapon and the ragdoll
    // colliders must all be taken again from the new one, or they would refer to destroyed
    // objects.
    EXPECT_EQ(scene.soldier->animator(), scene.soldier->skinObj()->mAnimator());
    // One collider for each bone; leftovers from the old model would make the count too high.
    EXPECT_EQ(scene.soldier->ragdollColliders().size(), static_cast<size_t>(eng::kBoneCount));
    for (const auto& c : scene.soldier->ragdollColliders()) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->transform().IsChildOf(scene.soldier->skinObj()->transform())) << "the new model's bones";
    }

    // The new model plays and shoots like the first.
    scene.StartPlay();
    scene.ShootAt(SoldierScene::ChestOf(target));
    EXPECT_TRUE(target.isDeath());
}

// The reload hook asks the animator's own object and its ancestors; once gone it answers no more.
TEST_F(Soldier, TheReloadHookReachesTheSoldierAboveTheModelUntilItIsDestroyed) {
    SoldierScene scene;
    scene.StartPlay();
    eng::Animator& animator = *scene.soldier->animator();
    // The hook is a component on the model's own object, while the soldier it reports to sits
    // above it.
    auto* hook = scene.soldier->skinObj()->GetComponent<AnimState_Reload>();
    ASSERT_NE(hook, nullptr);

    // The state is played directly, without emptying the magazine, so the entry in the records can
    // come from leaving the state.
    animator.Play("Reload");
    ASSERT_TRUE(scene.world.RunUntil([&] { return !scene.records.reloads.empty(); }, 5))
        << "leaving the state runs ReloadDone";
    EXPECT_FALSE(animator.IsInState("Reload"));

    eng::Destroy(hook);
    // Lets the destruction take effect before the state is played again.
    scene.world.Step();
    animator.Play("Reload");
    // Being in Idle with no transition running means the Reload state has been left completely, so
    // a hook still listening would have reported by now. The extra step gives a late answer its
    // chance.
    ASSERT_TRUE(scene.world.RunUntil([&] { return animator.IsInState("Idle") && !animator.isInTransition(); }, 5));
    scene.world.Step();
    EXPECT_EQ(scene.records.reloads.size(), 1u) << "a destroyed hook answers no more";
}

}  // namespace
}  // namespace vorn::test
