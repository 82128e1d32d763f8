// Camera projection: screen pixels with the origin at the bottom-left, y up,
// z the distance along a left-handed view (+Z forward). Runs headless.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtx/io.hpp>
#include <cmath>
#include <vector>

namespace {

using eng::Camera;
using eng::Vec2;
using eng::Vec3;

// The screen size is static and outlives a test, so it is set to 540 x 960 both before and after
// each one. The expected pixel values below are worked out from that size.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Screen::SetSize(540, 960); }
    void TearDown() override { eng::Screen::SetSize(540, 960); }

    // Builds a camera on its own game object and returns the component. The angles and the
    // vertical field of view are in degrees. The object belongs to the world, so a caller that
    // wants it gone destroys the game object, not the returned pointer.
    Camera* MakeCamera(const Vec3& position, const Vec3& euler, float fov, const char* tag = "MainCamera") {
        eng::GameObject* go = eng::GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform().SetPosition(position);
        go->transform().SetRotation(eng::Rotation::Euler(euler));
        Camera* cam = go->AddComponent<Camera>();
        cam->fieldOfView = fov;
        return cam;
    }

    vorn::test::TestWorld world;
};

// Takes away the part of the offset that runs along the ray and measures what is left. The
// direction must have unit length for this to hold. The ray counts as an endless line, so a point
// behind its origin can still score near zero.
float DistanceToRay(const eng::Ray& ray, const Vec3& p) {
    const Vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

// Sends each point from world to screen and back by two routes: as a ray that must pass through
// it, and as a screen point with depth that must land on it again.
TEST_F(CameraTest, WorldToScreenAndScreenPointToRayAgree) {
    struct Pose {
        Vec3 position, euler;
    };
    const std::vector<Pose> poses{{{0, 0, 0}, {0, 0, 0}}, {{3, 2, -5}, {10, 30, 0}}, {{-4, 8, 6}, {35, 200, 5}}};
    const std::vector<float> fovs{12, 30, 60, 90};
    // Each point has a positive z, so it lies ahead of the camera, but not always inside the
    // picture. At 12 degrees the view reaches 0.105 up per unit of depth, while (1, 2, 5) needs
    // 0.4; the conversions must hold there too.
    const std::vector<Vec3> localPoints{{0, 0, 10}, {1, 2, 5}, {-3, -1, 20}, {0.4f, -0.2f, 1}, {5, 4, 60}};
    for (const Pose& pose : poses) {
        for (float fov : fovs) {
            Camera* cam = MakeCamera(pose.position, pose.euler, fov);
            for (const Vec3& local : localPoints) {
                const Vec3 world = cam->transform().TransformPoint(local);
                const Vec3 screen = cam->WorldToScreenPoint(world);
                SCOPED_TRACE(testing::Message() << "fov " << fov << " point " << world << " screen " << screen);
                // Depth is measured along the forward axis, not as the straight distance to the
                // eye, so it equals the local z in any pose.
                EXPECT_NEAR(screen.z, local.z, 1e-3f);
                const eng::Ray ray = cam->ScreenPointToRay(Vec2(screen));
                EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
                // The tolerance grows with distance as float error does: (5, 4, 60) is about 60.3
                // away and may miss by 0.06.
                EXPECT_LT(DistanceToRay(ray, world), 1e-3f * glm::length(local));
                // Rules out a ray that points backwards, which the line distance above would
                // accept.
                EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f);
                const Vec3 back = cam->ScreenToWorldPoint(screen);
                EXPECT_LT(glm::distance(back, world), 1e-3f * glm::length(local));
            }
            eng::Destroy(&cam->gameObject());
        }
    }
}

// Pins each axis on its own, since a round trip would still succeed if both directions were
// flipped alike.
TEST_F(CameraTest, ScreenOriginIsBottomLeftAndForwardIsPlusZ) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    const Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 480);   // above the centre
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 270);   // to the right
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);     // behind the camera
    const eng::Ray ray = cam->ScreenPointToRay({270, 480});
    EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
    // Rays start on the near plane rather than at the camera's position.
    EXPECT_NEAR(ray.origin.z, cam->nearClipPlane, 1e-4f);
    // The bottom-left pixel corner looks down and to the left.
    const eng::Ray corner = cam->ScreenPointToRay({0, 0});
    EXPECT_LT(corner.direction.x, 0);
    EXPECT_LT(corner.direction.y, 0);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndViewportRectOffsetsPixels) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90);
    // tan(45°) = 1: a point as high as it is far sits on the top edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 10}).y, 960, 1e-2f);
    // Half the view's width at depth 10 is 10 * tan(45°) * 0.5625 = 5.625, so a point that far
    // right lands on the right edge.
    const float aspect = 540.0f / 960.0f;
    EXPECT_NEAR(cam->WorldToScreenPoint({10 * aspect, 0, 10}).x, 540, 1e-2f);
    // Zooming in (smaller angle) pushes the same point away from the centre.
    cam->fieldOfView = 30;
    // At 90 degrees the point sits 480 * 0.1 = 48 pixels above the centre, at 30 degrees about
    // 179. The margin of 60 falls between the two, so a stale angle fails.
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, cam->WorldToScreenPoint({0, 0, 10}).y + 60);
    cam->fieldOfView = 90;
    // The right half of the screen covers x from 270 to 540, which puts the centre at 405 and
    // halves the aspect.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 405, 1e-3f);
    EXPECT_NEAR(cam->aspect(), 270.0f / 960.0f, 1e-6f);
    const Vec3 viewport = cam->WorldToViewportPoint({0, 0, 10});
    // Viewport coordinates are relative to the camera's own rect: the centre is 0.5 here, not 405
    // / 540 = 0.75 of the screen.
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
    EXPECT_LT(glm::distance(cam->ViewportToWorldPoint(viewport), Vec3(0, 0, 10)), 1e-4f);
}

// The camera exists before the resize, so the size must be looked up at each projection and not
// kept from creation.
TEST_F(CameraTest, ScreenSizeChangesTheProjection) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    eng::Screen::SetSize(1080, 1920);
    const Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Stays enabled to the end without the tag, so it must never be returned as main, yet it is
    // the one camera left in the list.
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, 60, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second);  // re-enabled later, so now second in line
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    eng::Destroy(&first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras().front(), other);
}

// The camera with the lower depth is created last, so creation order alone would give the wrong
// result.
TEST_F(CameraTest, AllCamerasDrawInDepthOrder) {
    Camera* late = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    late->depth = 5;
    Camera* early = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
    early->depth = -1;
    const std::vector<Camera*> order = Camera::allCameras();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], early);
    EXPECT_EQ(order[1], late);
}

}  // namespace
