// The authored camera rig beside a soldier: what it holds, where the play camera sits, that the menu orbit keeps
// the whole soldier in frame all the way round, and that the bullet chase keeps the bullet on screen and ends
// looking down the line at the target.
#include "tests/game/combat/camera/CameraTestRig.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "engine/core/Prefabs.h"

#include <algorithm>
#include <set>
#include <vector>

namespace vorn::test {
namespace {

using eng::Vec3;
namespace Rotation = eng::Rotation;
namespace Vector = eng::Vector;

// Viewport coordinates run from 0 to 1 across the screen, and the margin keeps points off its
// edges: with 0.05, an x of 0.03 fails. The depth check is needed because a point behind the
// camera can still project to coordinates inside that range.
bool OnScreen(const eng::Camera& camera, const Vec3& world, float margin = 0.05f) {
    const Vec3 v = camera.WorldToViewportPoint(world);
    return v.z > camera.nearClipPlane && v.x > margin && v.x < 1 - margin && v.y > margin && v.y < 1 - margin;
}

struct SoldierScene {
    // The order matters: the prefab is registered before it is spawned, and the soldier is turned
    // before the rig is placed beside him, since the rig takes its place from his pose. The
    // closing step lets the rig start up and publish its camera.
    explicit SoldierScene(float soldierYaw, const Vec3& soldierPos = {3, 0, 5}) {
        CameraRigPrefab::Register();
        eng::Scene& scene = world.world().activeScene();
        scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
        soldier = &AddCharacter(scene, soldierPos, std::string(Tags::Player), true);
        soldier->SetRotation(Rotation::Euler(0, soldierYaw, 0));
        rig = CameraRigPrefab::SpawnBeside(*soldier);
        world.Step();
    }
    // Reads the control's static camera, so it is usable only after the constructor's step and
    // follows whichever rig set it last.
    eng::Camera& camera() const { return *CamStickControl::cam.get(); }
    // Gives x to the soldier's right, y up and z ahead of him, so one set of limits serves every
    // heading.
    Vec3 InSoldierAxes(const Vec3& world) const { return soldier->InverseTransformPoint(world); }

    TestWorld world;
    eng::Transform* soldier = nullptr;
    eng::GameObject* rig = nullptr;
};

TEST(CameraRigPrefab, HoldsTheTaggedMainCameraFirstAndASpareCameraThatLeavesTheRig) {
    SoldierScene s(0);
    ASSERT_NE(s.rig, nullptr);
    EXPECT_EQ(s.rig->name(), CameraRigPrefab::kName);
    ASSERT_NE(s.rig->GetComponent<CamStickControl>(), nullptr);

    eng::Camera* main = eng::Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main, &s.camera());
    EXPECT_EQ(main->transform().parent(), &s.rig->transform());
    EXPECT_EQ(main->gameObject().name(), CameraRigPrefab::kCameraName);
    EXPECT_FLOAT_EQ(main->fieldOfView, 60);
    EXPECT_NE(s.rig->transform().Find("BulletTimeLookAt"), nullptr);

    // Searched for in the scene and not under the rig, because the first frame has already
    // detached it.
    eng::GameObject* spare = s.world.world().activeScene().Find(CameraRigPrefab::kWorldSpaceCamName);
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->transform().parent(), nullptr);
    ASSERT_NE(spare->GetComponent<eng::Camera>(), nullptr);
    EXPECT_FALSE(spare->GetComponent<eng::Camera>()->enabled()) << "draws nothing until a level needs it";
}

TEST(CameraRigPrefab, PlayCameraSitsBehindAndAboveTheRightShoulderLookingWhereTheSoldierFaces) {
    // Several headings, one of them negative, catch an offset applied in world axes, which would
    // look right only at yaw 0.
    for (float yaw : {0.0f, 40.0f, -120.0f}) {
        SCOPED_TRACE(yaw);
        SoldierScene s(yaw);
        const Vec3 cam = s.InSoldierAxes(s.camera().transform().position());
        EXPECT_GT(cam.x, 0.2f) << "right of the shoulder";
        EXPECT_GT(cam.y, 1.6f) << "above it";
        EXPECT_LT(cam.z, -1.0f) << "behind it";
        EXPECT_LT(Vector::Magnitude(cam - Vec3(0, 1.45f, 0)), 2.5f) << "close enough to read as over the shoulder";

        EXPECT_TRUE(OnScreen(s.camera(), s.soldier->TransformPoint({0.2f, 1.45f, 0})))
            << "the right shoulder is in view";
        const Vec3 far = s.soldier->TransformPoint({0, 1.6f, 30});
        ASSERT_TRUE(OnScreen(s.camera(), far));
        // Measured 30 m out, where the sideways offset of the camera hardly matters and an error
        // in its direction does.
        EXPECT_NEAR(s.camera().WorldToViewportPoint(far).x, 0.5f, 0.05f) << "the field ahead is at the centre";
    }
}

TEST(CameraRigPrefab, MenuOrbitKeepsTheWholeSoldierInFrameAllTheWayRound) {
    SoldierScene s(25);
    EventManager::Fire_onMenuActive();
    const Vec3 feet = s.soldier->position();
    const Vec3 head = feet + Vec3(0, 1.75f, 0);
    std::set<int> quadrants;
    // 64 samples half a second apart cover 32 seconds of orbit.
    for (int sample = 0; sample < 64; ++sample) {
        s.world.RunFor(0.5);
        SCOPED_TRACE(sample);
        EXPECT_TRUE(OnScreen(s.camera(), head));
        EXPECT_TRUE(OnScreen(s.camera(), feet));
        const Vec3 away = s.camera().transform().position() - feet;
        EXPECT_NEAR(Vector::Magnitude(Vec3(away.x, 0, away.z)), 3.0f, 0.3f);
        // Packs the signs of x and z into a number from 0 to 3; x = -1 with z = 2 gives 2. Four
        // distinct values mean the camera has been on every side of the soldier.
        quadrants.insert((away.x >= 0 ? 1 : 0) + (away.z >= 0 ? 2 : 0));
    }
    EXPECT_EQ(quadrants.size(), 4u) << "half a minute goes all the way round";
}

TEST(CameraRigPrefab, BulletChaseKeepsTheBulletInViewAndEndsLookingDownTheLine) {
    for (float yaw : {0.0f, 70.0f}) {
        SCOPED_TRACE(yaw);
        SoldierScene s(yaw);
        EventManager::Fire_onSniperCamera(0.2f);
        EventManager::Fire_onAim(true);  // a bullet-time shot is fired from the scope
        s.world.RunFor(2);

        const Vec3 muzzle = s.soldier->TransformPoint({0.2f, 1.45f, 1.1f});
        const Vec3 target = s.soldier->TransformPoint({0.5f, 1.2f, 30});
        Bullet& bullet = AddBullet(s.world.world().activeScene(), muzzle, 0);
        // The chase offset turns with the bullet's heading, so the bullet must face along its line
        // of flight before bullet time begins.
        bullet.transform().SetRotation(Rotation::LookRotation(target - muzzle));
        EventManager::Fire_onHeadshotBulletTimeBegin(&bullet, AimInfo{});

        float lastFov = 1000;
        for (int i = 0; i <= 20; ++i) {
            SCOPED_TRACE(i);
            const float ratio = i / 20.0f;
            // The ratio and the position are set together before the frame, so the chase sees a
            // bullet whose place matches its progress. Each step moves it a twentieth of the line,
            // about 1.4 m.
            bullet.TravelRatio = ratio;
            bullet.transform().SetPosition(Vector::Lerp(muzzle, target, ratio));
            s.world.Step();
            EXPECT_TRUE(OnScreen(s.camera(), bullet.transform().position()));
            EXPECT_LE(s.camera().fieldOfView, lastFov + 1e-4f) << "the view only narrows";
            lastFov = s.camera().fieldOfView;

            // In the bullet's own axes a negative z is behind it and a positive x is to its right,
            // whatever direction the shot takes.
            const Vec3 fromBullet = bullet.transform().InverseTransformPoint(s.camera().transform().position());
            EXPECT_LT(fromBullet.z, 0) << "never ahead of the bullet";
            EXPECT_LT(Vector::Magnitude(fromBullet), 2.0f) << "a close chase";
            if (i == 0) {
                EXPECT_GT(fromBullet.x, 0.3f) << "starts beside it";
            }
            // Holds from sample 15 on, since 15 / 20 = 0.75. From there the sideways offset must
            // stay near zero up to the hit, not just pass through it.
            if (ratio >= 0.75f) {
                EXPECT_NEAR(fromBullet.x, 0, 0.02f) << "the turn ends straight behind";
                EXPECT_TRUE(OnScreen(s.camera(), target)) << "the head ahead is in view";
            }
        }
        EXPECT_LT(lastFov, 35.0f);
    }
}

}  // namespace
}  // namespace vorn::test
