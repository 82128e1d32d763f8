// The aiming camera on a hand-built rig: the play view's clamped easing, the recoil kick, the scope zoom, the
// shake, the bullet chase and its end, the start-rotation snap, the menu view with and without a soldier, the
// speeds that outlive a scene, the detached world-space camera and the frame slot after every Update.
#include "tests/game/combat/camera/CameraTestRig.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"

#include <cmath>
#include <vector>

namespace vorn::test {
namespace {

using eng::Vec3;
namespace Rotation = eng::Rotation;
namespace Vector = eng::Vector;

Vec3 Euler(const eng::Transform& t) { return t.eulerAngles(); }

struct EaseCase {
    float dt;
    float posFraction;  // position, gap and field of view all ease at 10 by default
    float rotFraction;  // rotation eases at 20
};

// Moves all four targets at once and checks that one frame covers the expected share of each
// distance. The clamp matters for long frames: at 0.2 s the raw position factor is 2, which would
// carry the pivot 20 m toward a target 10 m away.
TEST(CamStickControl, PlayViewMovesByTheFrameFractionClampedToOne) {
    const std::vector<EaseCase> cases = {
        {0.0f, 0.0f, 0.0f},      // a zero frame holds the view
        {0.02f, 0.2f, 0.4f},
        {0.05f, 0.5f, 1.0f},     // rotation already snaps
        {0.2f, 1.0f, 1.0f},      // longer than 1/LerpPosSpeed: the position snaps
        {1.0f, 1.0f, 1.0f},      // the frame is capped at 1/3 s and still snaps
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.dt);
        TestWorld world;
        CameraRig rig = BuildRig(world.world().activeScene());
        // One frame with untouched targets comes first, so every distance below is measured from
        // the authored pose.
        world.Step();
        CamStickControl::AimPos = kPivotPos + Vec3(10, 0, 0);
        CamStickControl::AimRot = Rotation::Euler(kPivotEuler.x, kPivotEuler.y + 60, 0);
        CamStickControl::AimGap = kGap + Vec3(0, 0, 1);
        CamStickControl::AimFOV = 30.0f;

        // With 0.02 s the pivot should go 2 of its 10 m, the yaw 24 of its 60 degrees, the gap 0.2
        // of 1 m, and the field of view from 60 to 54.
        world.world().Frame(c.dt);

        EXPECT_TRUE(Near(rig.pivot->position(), kPivotPos + Vec3(10 * c.posFraction, 0, 0)));
        // Both orientations share one pitch, so the turn between them is purely about the world's
        // up axis and a fraction of the turn is the same fraction of the yaw.
        EXPECT_TRUE(Near(rig.pivot->rotation(), Rotation::Euler(kPivotEuler.x, kPivotEuler.y + 60 * c.rotFraction, 0)));
        EXPECT_TRUE(Near(rig.cam().localPosition(), kGap + Vec3(0, 0, c.posFraction)));
        EXPECT_NEAR(rig.camera->fieldOfView, 60 - 30 * c.posFraction, 1e-3f);
    }
}

TEST(CamStickControl, RecoilAnglesRideOnTheSmoothedAimAndTheCameraKeepsItsAuthoredTilt) {
    TestWorld world;
    CameraRig rig = BuildRig(world.world().activeScene());
    world.Step();
    // The control has to write the camera's local tilt again during the frame; if it only relied
    // on the authored value, this 40 degree yaw would survive the step.
    rig.cam().SetLocalRotation(Rotation::Euler(0, 40, 0));  // anything but the authored tilt
    CamStickControl::RotDiff = Vec3(-3, 2, 0);

    world.Step();

    // The whole kick shows after a single frame. Had it gone through the easing, a 1/60 s frame at
    // speed 20 would show only a third of it, 1 degree of pitch instead of 3.
    EXPECT_TRUE(Near(Euler(*rig.pivot), Vec3(kPivotEuler.x - 3, kPivotEuler.y + 2, 0), 1e-2f));
    EXPECT_TRUE(Near(rig.cam().localRotation(), Rotation::Euler(kCamEuler)));
    EXPECT_TRUE(Near(CamStickControl::AimRot.get(), Rotation::Euler(kPivotEuler))) << "the kick is not fed back";

    // Clearing the kick must bring the pivot straight back. That works only if the smoothed
    // rotation is kept apart from the pivot's own, which already contains the kick; otherwise the
    // offset would build up frame after frame.
    CamStickControl::RotDiff = Vector::Zero;
    world.Step();
    EXPECT_TRUE(Near(rig.pivot->rotation(), Rotation::Euler(kPivotEuler)));
}

// The configure step is a plain function pointer, so its lambdas cannot capture anything and can
// act only through the static events.
struct ZoomCase {
    const char* name;
    void (*configure)();
    float weaponFov;
};

// The weapon's zoom is a ratio of the authored 60 degrees: 60 * 0.35 = 21 with no weapon
// configured, 60 * 0.2 = 12 for the sniper, and the full 60 for the machine gun. The last case
// shows that a later weapon replaces the earlier ratio instead of multiplying it.
TEST(CamStickControl, ScopeZoomComesFromTheAuthoredFieldOfView) {
    const std::vector<ZoomCase> cases = {
        {"unconfigured", [] {}, 60 * 0.35f},
        {"sniper 0.2", [] { EventManager::Fire_onSniperCamera(0.2f); }, 12},
        {"machine gun", [] { EventManager::Fire_onFPSCamera(); }, 60},
        {"sniper then machine gun", [] {
             EventManager::Fire_onSniperCamera(0.2f);
             EventManager::Fire_onFPSCamera();
         }, 60},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        CameraRig rig = BuildRig(world.world().activeScene());
        // Runs after the rig is built, so that its control is there to hear the weapon event.
        c.configure();
        EXPECT_NEAR(rig.control->weaponFov(), c.weaponFov, 1e-4f);
        // No frame is stepped after this event: aiming writes the targets immediately, and only
        // the visible camera needs frames to catch up.
        EventManager::Fire_onAim(true);
        EXPECT_NEAR(CamStickControl::AimFOV.get(), c.weaponFov, 1e-4f);
        EXPECT_TRUE(Near(CamStickControl::AimGap.get(), Vector::Zero));
    }
}

TEST(CamStickControl, AimingEasesOntoThePivotAtTheScopeFovAndReleasingEasesBack) {
    TestWorld world;
    CameraRig rig = BuildRig(world.world().activeScene());
    EventManager::Fire_onSniperCamera(0.2f);

    EventManager::Fire_onAim(true);
    // At speed 10 one frame covers a sixth of the way, so the field of view should be near 60 - 48
    // / 6 = 52, well above the 12.5 limit. After two seconds the remainder is negligible.
    world.Step();
    EXPECT_GT(rig.camera->fieldOfView, 12.5f) << "eases, does not jump";
    world.RunFor(2);
    EXPECT_NEAR(rig.camera->fieldOfView, 12, 1e-2f);
    EXPECT_TRUE(Near(rig.cam().localPosition(), Vector::Zero, 1e-3f));
    // A zero gap puts the camera exactly on the pivot, which is the scoped eye point.
    EXPECT_TRUE(Near(rig.cam().position(), rig.pivot->position(), 1e-3f));

    EventManager::Fire_onAim(false);
    world.RunFor(2);
    EXPECT_NEAR(rig.camera->fieldOfView, 60, 1e-2f);
    EXPECT_TRUE(Near(rig.cam().localPosition(), kGap, 1e-3f));
}

// Aim events during bullet time must not touch the shared targets, because those describe the view
// that play returns to.
TEST(CamStickControl, AimIsIgnoredDuringBulletTimeAndAppliesAgainAfterIt) {
    TestWorld world;
    eng::Scene& scene = world.world().activeScene();
    CameraRig rig = BuildRig(scene);
    Bullet& bullet = AddBullet(scene, {0, 2, 10}, 0);

    EventManager::Fire_onHeadshotBulletTimeBegin(&bullet, AimInfo{});
    // The sequence ends on an aim, so a handler that let the events through would leave the
    // scope's targets behind and fail the checks below. Ending on a release would have hidden
    // that.
    EventManager::Fire_onAim(true);
    EventManager::Fire_onAim(false);
    EventManager::Fire_onAim(true);
    EXPECT_FLOAT_EQ(CamStickControl::AimFOV.get(), kFov);
    EXPECT_TRUE(Near(CamStickControl::AimGap.get(), kGap));

    EventManager::Fire_onHeadshotBulletTimeEnd();
    // A fresh aim event is fired once bullet time is over; the targets are expected to follow this
    // one. No weapon was configured, so the scope field of view is the default 21.
    EventManager::Fire_onAim(true);
    EXPECT_NEAR(CamStickControl::AimFOV.get(), rig.control->weaponFov(), 1e-4f);
    EXPECT_TRUE(Near(CamStickControl::AimGap.get(), Vector::Zero));
}

// Frames (of 1/60 s) on which the pivot is off its eased position, after one shot and maybe a second.
int ShakenFrames(int secondShotAfter, std::vector<Vec3>* offsets = nullptr) {
    TestWorld world;
    CameraRig rig = BuildRig(world.world().activeScene());
    world.Step();
    EventManager::Fire_onCameraShake(1);
    int shaken = 0;
    for (int frame = 0; frame < 10; ++frame) {
        // A value of -1 never equals a frame index, so it means a single shot. Otherwise the
        // second shot lands just before the step with that index.
        if (frame == secondShotAfter) EventManager::Fire_onCameraShake(1);
        world.Step();
        // The targets never move in this test, so whatever separates the pivot from its authored
        // position is the shake alone.
        const Vec3 offset = rig.pivot->position() - kPivotPos;
        EXPECT_LT(Vector::Magnitude(offset), 0.005f + 1e-6f);
        EXPECT_TRUE(Near(offset, rig.control->shake(), 1e-5f));
        if (Vector::Magnitude(offset) > 0) {
            ++shaken;
            if (offsets) offsets->push_back(offset);
        }
    }
    // The shake is laid over the eased position and not stored in it. If it leaked into the
    // smoothing, the pivot would still be creeping back here instead of matching within a
    // micrometre.
    EXPECT_TRUE(Near(rig.pivot->position(), kPivotPos, 1e-6f)) << "the pivot comes back exactly";
    return shaken;
}

// Frames last about 0.0167 s, so a 0.02 s shake is still running after the first and shows on two.
// With a second shot before frame 1 the shake covers frames 0, 1 and 2; ignoring that shot would
// leave the count at 2.
TEST(CamStickControl, AShotShakesForTwoHundredthsAndASecondShotRestartsIt) {
    std::vector<Vec3> offsets;
    EXPECT_EQ(ShakenFrames(-1, &offsets), 2) << "0.02 s at 60 frames a second";
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_FALSE(Vector::Equal(offsets[0], offsets[1])) << "a new offset every 0.01 s";
    EXPECT_EQ(ShakenFrames(1), 3) << "a second shot 1/60 s later starts the 0.02 s again";
}

TEST(CamStickControl, ShakeOffsetsStayWithinFiveMillimetresOverManyShots) {
    TestWorld world(7);
    CameraRig rig = BuildRig(world.world().activeScene());
    float largest = 0;
    // Each shot is followed by one frame, which gives 300 separate offsets. The upper limit checks
    // the radius, and the lower one catches a shake that stays close to zero.
    for (int shot = 0; shot < 300; ++shot) {
        EventManager::Fire_onCameraShake(1);
        world.Step();
        largest = std::max(largest, Vector::Magnitude(rig.control->shake()));
    }
    EXPECT_LE(largest, 0.005f + 1e-6f);
    EXPECT_GT(largest, 0.003f) << "offsets fill the sphere, not a point";
}

struct ChaseCase {
    float bulletYaw;
    float travelRatio;
    float progress;
    Vec3 offset;  // pivot minus bullet
};

// Straight back 2 m from the bullet, orbiting a quarter turn to its left by the threshold; looking 1 m ahead of
// the bullet; the field of view narrowing from 50 to 20.
void AuthorSimpleChase(CamStickControl& control) {
    // Flat curves for distance and look-at leave only the orbit angle and the field of view
    // changing with progress, so the expected poses can be worked out by hand.
    const eng::AnimationCurve zero = eng::AnimationCurve::Constant(0, 1, 0);
    control.headshotBulletTimeCameraDistance = {zero, zero, eng::AnimationCurve::Constant(0, 1, -2)};
    control.headshotBulletTimeCameraStartRotation = Vector::Zero;
    control.headshotBulletTimeCameraEndRotation = Vec3(0, 90, 0);
    control.headshotBulletTimeCameraLookAtOffset = {zero, zero, eng::AnimationCurve::Constant(0, 1, 1)};
    control.headshotBulletTimeFov = eng::AnimationCurve::Linear(0, 50, 1, 20);
}

// Halfway through, the orbit has turned 45 degrees, which takes the offset (0, 0, -2) to (-1.414,
// 0, -1.414), and the field of view is 50 - 30 * 0.5 = 35. For a bullet heading 90 degrees, the
// end offset (-2, 0, 0) turns once more into (0, 0, 2).
TEST(CamStickControl, BulletChaseFollowsProgressAndHoldsItsEndPosePastTheThreshold) {
    const float h = std::sqrt(2.0f);
    const std::vector<ChaseCase> cases = {
        {0, 0.0f, 0.0f, {0, 0, -2}},
        {90, 0.0f, 0.0f, {-2, 0, 0}},  // the offset turns with the bullet's heading
        {0, 0.375f, 0.5f, {-h, 0, -h}},
        {0, 0.75f, 1.0f, {-2, 0, 0}},
        {0, 0.9f, 1.0f, {-2, 0, 0}},  // past the threshold: the end pose
        {0, 1.0f, 1.0f, {-2, 0, 0}},
        {90, 1.0f, 1.0f, {0, 0, 2}},
    };
    for (const ChaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.bulletYaw << " ratio " << c.travelRatio);
        TestWorld world;
        eng::Scene& scene = world.world().activeScene();
        CameraRig rig = BuildRig(scene);
        AuthorSimpleChase(*rig.control);
        const Vec3 bulletPos{5, 2, 10};
        Bullet& bullet = AddBullet(scene, bulletPos, c.bulletYaw);
        world.Step();

        EventManager::Fire_onHeadshotBulletTimeBegin(&bullet, AimInfo{});
        // The test moves the ratio by hand, after bullet time has begun and before the frame that
        // reads it.
        bullet.TravelRatio = c.travelRatio;
        world.Step();

        // A single frame is enough to reach the pose, so the chase places the pivot directly
        // instead of easing it there.
        EXPECT_TRUE(Near(rig.pivot->position() - bulletPos, c.offset, 1e-3f));
        const Vec3 lookAt = bulletPos + bullet.transform().forward();
        EXPECT_TRUE(Near(rig.pivot->forward(), Vector::Normalized(lookAt - rig.pivot->position()), 1e-3f));
        EXPECT_NEAR(rig.camera->fieldOfView, 50 - 30 * c.progress, 1e-3f);
        // During the chase the pivot alone does the aiming. Any authored tilt left on the camera
        // would turn the view away from the look-at point.
        EXPECT_TRUE(Near(rig.cam().localRotation(), Rotation::Identity));
    }
}

TEST(CamStickControl, AfterBulletTimeTheCameraIsBackAtOnceWhereItWas) {
    TestWorld world;
    eng::Scene& scene = world.world().activeScene();
    CameraRig rig = BuildRig(scene);
    AuthorSimpleChase(*rig.control);
    Bullet& bullet = AddBullet(scene, {0, 2, 30}, 0);
    EventManager::Fire_onSniperCamera(0.2f);
    EventManager::Fire_onAim(true);
    // One second lets the scope view settle first. The pose saved below is then also where the
    // targets point, and one more frame of easing cannot shift it beyond the tolerances.
    world.RunFor(1);
    const Vec3 pos = rig.pivot->position();
    const eng::Quat rot = rig.pivot->rotation();
    const Vec3 gap = rig.cam().localPosition();
    const float fov = rig.camera->fieldOfView;

    EventManager::Fire_onHeadshotBulletTimeBegin(&bullet, AimInfo{});
    for (int i = 1; i <= 20; ++i) {
        bullet.TravelRatio = i / 20.0f;
        bullet.transform().SetPosition({0, 2, 30 + i * 0.5f});
        world.Step();
    }
    // Without this check the test could pass on a chase that never moved the camera.
    ASSERT_GT(Vector::Distance(rig.pivot->position(), pos), 20.0f) << "the chase moved the camera";
    EventManager::Fire_onHeadshotBulletTimeEnd();
    // Only one frame is allowed for the return. Easing at speed 10 would cover a sixth of the way
    // and leave the pivot more than 16 m off.
    world.Step();

    EXPECT_TRUE(Near(rig.pivot->position(), pos, 1e-3f));
    EXPECT_TRUE(Near(rig.pivot->rotation(), rot));
    EXPECT_TRUE(Near(rig.cam().localPosition(), gap, 1e-3f));
    EXPECT_NEAR(rig.camera->fieldOfView, fov, 0.05f);
    EXPECT_TRUE(Near(rig.cam().localRotation(), Rotation::Euler(kCamEuler)));
}

// A null bullet must not be dereferenced. Bullet time still counts as running, so the play view
// stays frozen even though its target has moved 5 m up.
TEST(CamStickControl, BulletTimeWithoutABulletLeavesTheViewAlone) {
    TestWorld world;
    CameraRig rig = BuildRig(world.world().activeScene());
    world.Step();
    EventManager::Fire_onHeadshotBulletTimeBegin(nullptr, AimInfo{});
    CamStickControl::AimPos = kPivotPos + Vec3(0, 5, 0);
    world.RunFor(0.5);
    EXPECT_TRUE(Near(rig.pivot->position(), kPivotPos));
    EXPECT_TRUE(rig.control->isHeadshotBulletTime());

    // The target written during bullet time is kept, and the view eases to it once play resumes.
    EventManager::Fire_onHeadshotBulletTimeEnd();
    world.RunFor(2);
    EXPECT_TRUE(Near(rig.pivot->position(), kPivotPos + Vec3(0, 5, 0), 1e-3f));
}

TEST(CamStickControl, StartRotationSnapsTheYawAndBecomesTheBase) {
    TestWorld world;
    CameraRig rig = BuildRig(world.world().activeScene());
    world.Step();

    // The pivot is checked before any frame is stepped, so the event itself must turn it. It must
    // also write the rotation target, or the next frames would ease the yaw back; the pitch is
    // left as authored.
    EventManager::Fire_onStartRotChanged(75);
    EXPECT_TRUE(Near(Euler(*rig.pivot), Vec3(kPivotEuler.x, 75, 0), 1e-2f));
    EXPECT_TRUE(Near(CamStickControl::AimRot.get(), rig.pivot->rotation()));

    world.Step(3);
    EXPECT_TRUE(Near(Euler(*rig.pivot), Vec3(kPivotEuler.x, 75, 0), 1e-2f)) << "no easing back";
    // Starting the game aims the view at the base rotation. If the snap had changed only the
    // current target, the yaw would drift back to the authored one during this second.
    EventManager::Fire_onGameStart();
    world.RunFor(1);
    EXPECT_TRUE(Near(Euler(*rig.pivot), Vec3(kPivotEuler.x, 75, 0), 1e-2f)) << "play starts from the new base";
}

// With an armed player in the scene the menu uses two poses: the eased targets, which are set but
// not shown, and the orbit, which places the pivot and camera directly. Starting the game has to
// drop the second without having disturbed the position kept for play.
TEST(CamStickControl, MenuOrbitsTheArmedPlayerAndGameStartReturnsToPlay) {
    TestWorld world;
    eng::Scene& scene = world.world().activeScene();
    CameraRig rig = BuildRig(scene);
    const Vec3 soldier{2, 0, 0};
    AddCharacter(scene, soldier, std::string(Tags::Player), true);
    rig.control->menuOrbitCamPositionOffset = Vec3(0, 0.5f, -1);
    rig.control->menuOrbitCamRotationOffset = Vec3(5, 0, 0);
    world.Step();

    EventManager::Fire_onMenuActive();
    EXPECT_TRUE(rig.control->isInMenu());
    EXPECT_FLOAT_EQ(CamStickControl::LerpRotSpeed.get(), 5);
    EXPECT_FLOAT_EQ(CamStickControl::LerpGapSpeed.get(), 5);
    EXPECT_FLOAT_EQ(CamStickControl::LerpPosSpeed.get(), 10) << "untouched";
    // This gap is only the target of the eased menu view. While the orbit runs the camera sits at
    // the orbit's own offset instead, as checked a few lines below.
    EXPECT_TRUE(Near(CamStickControl::AimGap.get(), Vec3(1.1f, 3, 0)));
    const eng::Quat menuRot = Rotation::Euler(kPivotEuler.x - 15, kPivotEuler.y + 160, 0);
    EXPECT_TRUE(Near(CamStickControl::AimRot.get(), menuRot));
    EXPECT_TRUE(Near(rig.pivot->rotation(), menuRot));
    EXPECT_TRUE(Near(rig.pivot->position(), kPivotPos));
    EXPECT_TRUE(Near(rig.cam().localPosition(), Vec3(0, 0.5f, -1)));
    EXPECT_TRUE(Near(rig.cam().localRotation(), Rotation::Euler(5, 0, 0)));

    world.Step(60);  // one second at the default 30 degrees a second
    // Everything is measured from the soldier. The heights are flattened out for the angle, so
    // only the turn about the up axis counts: 60 frames of 1/60 s at 30 degrees a second make 30
    // degrees. The distance and height must stay as they were.
    const Vec3 from = kPivotPos - soldier;
    const Vec3 now = rig.pivot->position() - soldier;
    EXPECT_NEAR(Vector::SignedAngle(Vec3(from.x, 0, from.z), Vec3(now.x, 0, now.z), Vector::Up), 30, 0.05f);
    EXPECT_NEAR(Vector::Magnitude(now), Vector::Magnitude(from), 1e-3f);
    EXPECT_NEAR(now.y, from.y, 1e-4f);
    EXPECT_TRUE(Near(rig.pivot->forward(), Vector::Normalized(-now), 1e-4f));
    EXPECT_TRUE(Near(rig.cam().localPosition(), Vec3(0, 0.5f, -1)));
    EXPECT_TRUE(Near(rig.cam().localRotation(), Rotation::Euler(5, 0, 0)));

    EventManager::Fire_onGameStart();
    EXPECT_FALSE(rig.control->isInMenu());
    EXPECT_TRUE(Near(CamStickControl::AimGap.get(), kGap));
    EXPECT_TRUE(Near(CamStickControl::AimRot.get(), Rotation::Euler(kPivotEuler)));
    EXPECT_FLOAT_EQ(CamStickControl::LerpRotSpeed.get(), 5) << "the menu's speeds stay";
    EXPECT_FLOAT_EQ(CamStickControl::LerpGapSpeed.get(), 5);
    // One frame of easing would undo only a sixth of the orbit's displacement, so an exact return
    // shows that the orbit never wrote to the smoothed position.
    world.Step();
    EXPECT_TRUE(Near(rig.pivot->position(), kPivotPos, 1e-3f)) << "the play state was never moved by the orbit";
}

struct NoOrbitCase {
    const char* name;
    bool addCharacter;
    std::string tag;
    bool armed;
};

// The player as contestant (tagged, unarmed) and a guard (armed, other tag) are no soldier to orbit: the play
// view eases toward the turned-round menu pose instead.
TEST(CamStickControl, WithoutAPlayerSoldierTheMenuPoseIsEasedTo) {
    const std::vector<NoOrbitCase> cases = {
        {"nobody", false, "", false},
        {"player as contestant", true, std::string(Tags::Player), false},
        {"armed guard", true, std::string(Tags::Agent), true},
    };
    for (const NoOrbitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        eng::Scene& scene = world.world().activeScene();
        CameraRig rig = BuildRig(scene);
        if (c.addCharacter) AddCharacter(scene, {2, 0, 0}, c.tag, c.armed);
        world.Step();

        EventManager::Fire_onMenuActive();
        world.Step();
        const eng::Quat menuRot = Rotation::Euler(kPivotEuler.x - 15, kPivotEuler.y + 160, 0);
        // The menu sets the rotation speed to 5, so a frame covers a twelfth of the way, about 13
        // degrees of a turn of roughly 160. A snap would show the full turn.
        const float turned = Rotation::Angle(rig.pivot->rotation(), Rotation::Euler(kPivotEuler));
        EXPECT_GT(turned, 1.0f);
        EXPECT_LT(turned, 30.0f) << "eased at 5, not snapped";
        world.RunFor(4);
        EXPECT_TRUE(Near(rig.pivot->position(), kPivotPos, 1e-3f));
        EXPECT_TRUE(Near(rig.pivot->rotation(), menuRot, 0.1f));
        EXPECT_TRUE(Near(rig.cam().localPosition(), Vec3(1.1f, 3, 0), 1e-2f));
    }
}

constexpr int kSceneA = 90;
constexpr int kSceneB = 91;
const Vec3 kScenePivotB{-3, 2.5f, 7};

TEST(CamStickControl, LerpSpeedsCarryIntoTheNextSceneWhileTargetsReseed) {
    TestWorld world;
    eng::SceneManager::Register(kSceneA, "CameraA", [](eng::Scene& s) { BuildRig(s); });
    eng::SceneManager::Register(kSceneB, "CameraB", [](eng::Scene& s) {
        // Position, gap and field of view all differ from the first scene's, so a target left over
        // from there cannot pass for a freshly seeded one.
        CameraRig rig = BuildRig(s);
        rig.pivot->SetPosition(kScenePivotB);
        rig.cam().SetLocalPosition({0, 0, -3});
        rig.camera->fieldOfView = 45;
    });
    world.world().LoadScene(kSceneA);
    world.Step();
    // The menu changes the rotation and gap speeds to 5, and the next two lines change the other
    // two. All four then differ from their defaults of 20 and 10, so a reset of any one would
    // show.
    EventManager::Fire_onMenuActive();
    CamStickControl::LerpPosSpeed = 7.0f;
    CamStickControl::LerpFOVSpeed = 3.0f;

    world.world().LoadScene(kSceneB);
    world.Step();

    EXPECT_FLOAT_EQ(CamStickControl::LerpPosSpeed.get(), 7);
    EXPECT_FLOAT_EQ(CamStickControl::LerpRotSpeed.get(), 5);
    EXPECT_FLOAT_EQ(CamStickControl::LerpGapSpeed.get(), 5);
    EXPECT_FLOAT_EQ(CamStickControl::LerpFOVSpeed.get(), 3);
    EXPECT_TRUE(Near(CamStickControl::AimPos.get(), kScenePivotB));
    EXPECT_TRUE(Near(CamStickControl::AimGap.get(), Vec3(0, 0, -3)));
    EXPECT_FLOAT_EQ(CamStickControl::AimFOV.get(), 45);
    // The menu had turned this target in the first scene. Finding the authored rotation here shows
    // that it was seeded again and not carried over.
    EXPECT_TRUE(Near(CamStickControl::AimRot.get(), Rotation::Euler(kPivotEuler)));
    ASSERT_NE(CamStickControl::cam.get().get(), nullptr);
    EXPECT_FLOAT_EQ(CamStickControl::cam.get()->fieldOfView, 45) << "the new scene's camera";

    // The new scene's field of view eases at the carried-over rate: 3 per second.
    CamStickControl::AimFOV = 35.0f;
    world.world().Frame(0.1f);
    EXPECT_NEAR(CamStickControl::cam.get()->fieldOfView, 45 - 10 * 0.3f, 1e-3f);
}

TEST(CamStickControl, TheWorldSpaceCameraLeavesTheRigKeepingItsPose) {
    TestWorld world;
    eng::Scene& scene = world.world().activeScene();
    CameraRig rig = BuildRig(scene, {.worldSpaceCam = true});
    // Taken before the first step, because that step detaches the spare camera and its pose must
    // survive losing its parent.
    const Vec3 expected = rig.pivot->TransformPoint({0, 2, 1});

    world.Step();
    EXPECT_EQ(rig.spare->transform().parent(), nullptr);
    EXPECT_TRUE(Near(rig.spare->transform().position(), expected));
    EXPECT_TRUE(Near(rig.spare->transform().rotation(), Rotation::Euler(kPivotEuler)));
    EXPECT_EQ(rig.control->GetComponentInChildren<eng::Camera>(true), rig.camera);

    // If the camera were still a child of the pivot, it would follow this 4 m move.
    CamStickControl::AimPos = kPivotPos + Vec3(4, 0, 0);
    world.RunFor(1);
    EXPECT_TRUE(Near(rig.spare->transform().position(), expected)) << "no longer carried by the pivot";
}

// Writes the pivot target in its Update, as the player-as-contestant does every frame.
class TargetWriter : public eng::Component {
protected:
    void Update() override {
        // The target shifts by 1 m with every frame count, so a control working from the previous
        // frame's value would be exactly 1 m off.
        CamStickControl::AimPos = kPivotPos + Vec3(0, 0, static_cast<float>(eng::Time::frameCount()));
    }
};

TEST(CamStickControl, LateUpdateUsesTargetsWrittenInTheSameFrame) {
    TestWorld world;
    eng::Scene& scene = world.world().activeScene();
    CameraRig rig = BuildRig(scene);
    scene.CreateGameObject("Writer")->AddComponent<TargetWriter>();  // updated after the rig's object
    CamStickControl::LerpPosSpeed = 1000.0f;  // snap, so any lag shows

    for (int i = 0; i < 3; ++i) {
        world.Step();
        EXPECT_TRUE(Near(rig.pivot->position(), kPivotPos + Vec3(0, 0, static_cast<float>(eng::Time::frameCount()))));
    }
}

TEST(CamStickControl, TheOverlaySitsOnTheCameraAndTrailsAFastTurn) {
    TestWorld world;
    CameraRig rig = BuildRig(world.world().activeScene(), {.overlay = true});
    world.RunFor(1);
    EXPECT_TRUE(Near(rig.overlay->position(), rig.cam().position()));
    EXPECT_LT(Rotation::Angle(rig.overlay->rotation(), rig.cam().rotation()), 0.01f) << "settled on the camera";

    // At this speed the camera completes its 30 degree turn within one frame. The overlay covers a
    // third of it, about 10 degrees, and so trails by about 20, while its position has no lag at
    // all.
    CamStickControl::LerpRotSpeed = 1000.0f;
    CamStickControl::AimRot = Rotation::Euler(kPivotEuler.x, kPivotEuler.y + 30, 0);
    world.Step();
    EXPECT_TRUE(Near(rig.overlay->position(), rig.cam().position()));
    const float lag = Rotation::Angle(rig.overlay->rotation(), rig.cam().rotation());
    EXPECT_GT(lag, 10.0f) << "a third of the way per 1/60 s";
    EXPECT_LT(lag, 30.0f);
    world.RunFor(1);
    EXPECT_LT(Rotation::Angle(rig.overlay->rotation(), rig.cam().rotation()), 0.01f);
}

TEST(CamStickControl, ADestroyedRigLeavesNoBulletTimeHandlerBehind) {
    TestWorld world;
    eng::Scene& scene = world.world().activeScene();
    CameraRig rig = BuildRig(scene);
    Bullet& bullet = AddBullet(scene, {0, 2, 10}, 0);
    world.Step();
    rig.control->SetEnabled(false);
    rig.control->SetEnabled(true);  // re-enabling must not register twice

    eng::Destroy(&rig.control->gameObject());
    // Lets the destruction take effect before the events fire, so that a handler still registered
    // would be called on a dead object.
    world.Step();
    eng::Log::BeginCapture();
    EventManager::Fire_onHeadshotBulletTimeBegin(&bullet, AimInfo{});
    EventManager::Fire_onHeadshotBulletTimeEnd();
    // A leftover handler is recognised by the error it logs. A failed expectation does not leave
    // the test, so the capture is still closed afterwards.
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

}  // namespace
}  // namespace vorn::test
