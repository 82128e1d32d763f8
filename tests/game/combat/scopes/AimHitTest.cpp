// The crosshair ray with a real camera and real physics: what lies under the crosshair becomes the shared aim
// record, obstacles block it, a miss still gives a point, and the overlay's lag moves the crosshair the ray
// goes through.
#include "content/prefabs/CameraRigPrefab.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Vector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/combat/scopes/Aim_Sniper.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/core/Tags.h"
#include "tests/game/combat/scopes/ScopeScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorn::test {
namespace {

using eng::Vec2;
using eng::Vec3;

constexpr Vec3 kCameraPos{0, 1.5f, -8};

class CrosshairRay : public ScopeScene {
protected:
    void SetUp() override {
        ScopeScene::SetUp();
        AuthorAims();
        MakeGround();
        gamer = &SpawnGamer({0, 0, 0});
        cam = &MakeCamera(kCameraPos, {0, 1.5f, 0});
        aim = &Spawn<Aim_Sniper>(ScopePrefabs::kSniperOverlayName);
    }

    eng::Collider* Bone(eng::Bone bone) const {
        return gamer->GetComponent<eng::Humanoid>()->ragdoll()->collider(bone);
    }
    Vec3 Centre(eng::Bone bone) const { return Bone(bone)->bounds().center; }

    // Lets the animator pose the body and the physics world take up every collider.
    void Settle() { flow.Step(5); }

    void LookAt(const Vec3& point) { cam->transform().LookAt(point); }

    Gamer* gamer = nullptr;
    eng::Camera* cam = nullptr;
    Aim_Sniper* aim = nullptr;
};

enum class Blocker { None, Plain, IgnoreRaycast, LoosePart };

struct HitCase {
    const char* name;
    eng::Bone aimAt;
    Blocker blocker;
    bool hitsGamer;          // target is the contestant
    const char* colliderIs;  // "bone", "blocker" or "none"
};

TEST_F(CrosshairRay, WhatLiesUnderTheCrosshairBecomesTheAimRecord) {
    const std::vector<HitCase> cases = {
        {"head in the open", eng::Bone::Head, Blocker::None, true, "bone"},
        {"chest in the open", eng::Bone::Chest, Blocker::None, true, "bone"},
        {"obstacle in front of the head", eng::Bone::Head, Blocker::Plain, false, "none"},
        {"sensor in front of the head", eng::Bone::Head, Blocker::IgnoreRaycast, true, "bone"},
        {"body part of nobody in front", eng::Bone::Head, Blocker::LoosePart, false, "blocker"},
    };
    Settle();
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 point = Centre(c.aimAt);
        eng::GameObject* blocker = nullptr;
        if (c.blocker != Blocker::None) {
            // Halfway, squarely across the line of sight.
            const Vec3 at = (kCameraPos + point) * 0.5f;
            blocker = &MakeBox("Blocker", at, {1, 1, 0.2f}).gameObject();
            if (c.blocker == Blocker::IgnoreRaycast) blocker->SetLayer(eng::LayerMask::kIgnoreRaycast);
            if (c.blocker == Blocker::LoosePart) blocker->SetTag(std::string(Tags::DamageCollider));
            flow.Step();
        }
        LookAt(point);
        aim->UpdateAimInfo();
        const AimInfo& info = Aim::aimInfo.get();

        EXPECT_EQ(info.target.get(), c.hitsGamer ? static_cast<IDamagable*>(gamer) : nullptr);
        const std::string expectCollider = c.colliderIs;
        if (expectCollider == "bone") {
            EXPECT_EQ(info.collider.get(), Bone(c.aimAt));
            EXPECT_TRUE(info.collider->CompareTag(c.aimAt == eng::Bone::Head ? Tags::Head : Tags::DamageCollider));
            EXPECT_LT(eng::Vector::Distance(info.damagePos, point), 0.3f) << "the hit point is on the bone";
        } else if (expectCollider == "blocker") {
            EXPECT_EQ(info.collider.get(), blocker->GetComponent<eng::Collider>());
        } else {
            EXPECT_EQ(info.collider.get(), nullptr);
        }
        if (c.blocker == Blocker::Plain || c.blocker == Blocker::LoosePart) {
            // The ray stopped on the blocker's face toward the camera, and the rotation faces back along it.
            EXPECT_NEAR(info.damagePos.z, blocker->transform().position().z - 0.1f, 0.01f);
            EXPECT_GT(glm::dot(info.damageRotation * Vec3(0, 0, 1), Vec3(0, 0, -1)), 0.9999f)
                << "forward is the face's normal";
        }
        if (blocker != nullptr) {
            eng::Destroy(blocker);
            flow.Step();
        }
    }
}

TEST_F(CrosshairRay, AMissStillGivesThePointThreeHundredUnitsAlongTheRay) {
    Settle();
    LookAt(kCameraPos + Vec3(0, 20, 10));  // up into the empty sky
    aim->UpdateAimInfo();
    const AimInfo& info = Aim::aimInfo.get();
    const Vec3 forward = cam->transform().forward();
    // The ray starts on the near plane, straight ahead of the camera through the centred crosshair.
    const Vec3 expected = kCameraPos + forward * (cam->nearClipPlane + Aim::kRayLength);
    EXPECT_LT(eng::Vector::Distance(info.damagePos, expected), 1e-2f);
    EXPECT_EQ(info.target.get(), nullptr);
    EXPECT_EQ(info.collider.get(), nullptr);
    EXPECT_TRUE(eng::Rotation::Equal(info.damageRotation, eng::Quat(1, 0, 0, 0)));
}

TEST_F(CrosshairRay, EveryPhysicsStepRefreshesTheRecordAndAnEmptyViewClearsTheLastTarget) {
    Settle();
    // Two frames of 1/60 s hold at least one physics step of 0.02 s, where the ray is cast.
    LookAt(Centre(eng::Bone::Head));
    flow.Step(2);
    EXPECT_EQ(Aim::aimInfo->target.get(), static_cast<IDamagable*>(gamer));
    LookAt(kCameraPos + Vec3(0, 20, 10));
    flow.Step(2);
    EXPECT_EQ(Aim::aimInfo->target.get(), nullptr) << "no stale target survives a step";
    EXPECT_EQ(Aim::aimInfo->collider.get(), nullptr);
}

// The camera has already turned a few degrees past the head while the overlay, still pointing at the head,
// lags behind: the crosshair is drawn over the head and that is where the shot goes.
TEST_F(CrosshairRay, WhileTheOverlayLagsTheRayFollowsTheCrosshairNotTheViewCentre) {
    Settle();
    const Vec3 head = Centre(eng::Bone::Head);
    LookAt(head);
    const eng::Quat onHead = cam->transform().rotation();
    cam->transform().SetRotation(eng::Rotation::Euler(0, 4, 0) * onHead);
    eng::Transform& overlay = aim->transform();
    overlay.SetPosition(cam->transform().position());

    struct LagCase {
        const char* name;
        eng::Quat overlayRotation;
        bool onTheHead;
    };
    const std::vector<LagCase> cases = {
        {"overlay caught up with the camera", cam->transform().rotation(), false},
        {"overlay still on the head", onHead, true},
    };
    for (const LagCase& c : cases) {
        SCOPED_TRACE(c.name);
        overlay.SetRotation(c.overlayRotation);
        flow.Step();  // the overlay redraws its lag
        const Vec2 crosshair = aim->CrosshairScreenPoint(*cam);
        const Vec2 headOnScreen(cam->WorldToScreenPoint(head));
        EXPECT_EQ(glm::distance(crosshair, headOnScreen) < 2.0f, c.onTheHead) << "drawn over the head";
        aim->UpdateAimInfo();
        EXPECT_EQ(Aim::aimInfo->collider.get() == Bone(eng::Bone::Head), c.onTheHead);
    }
}

TEST_F(CrosshairRay, AnOverlayNoRigHoldsOnTheCameraDoesNotLag) {
    Settle();
    aim->transform().SetPosition(kCameraPos + Vec3(0, 0, 1));
    aim->transform().SetRotation(eng::Rotation::Euler(0, 30, 0));
    flow.Step();
    EXPECT_EQ(aim->TrailOffset(*cam), Vec2(0));
    const Vec2 centre(kScreenWidth * 0.5f, kScreenHeight * 0.5f);
    EXPECT_LT(glm::distance(aim->CrosshairScreenPoint(*cam), centre), 0.5f);
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// With the real camera rig: a quick turn leaves the overlay behind, the crosshair drifts off the centre, and
// the ray still goes exactly through the crosshair; once the view rests the crosshair is back in the middle.
class RigDrivenOverlay : public ScopeScene {};

TEST_F(RigDrivenOverlay, TheShotGoesThroughTheCrosshairWhereverTheLagDrawsIt) {
    CameraRigPrefab::Register();
    AuthorAims();
    // Handed the HUD's canvas as parent, as a level might do: the overlay stays a canvas of its own.
    eng::GameObject* hud = eng::GameObject::Create("HUD");
    hud->AddComponent<eng::CanvasScaler>();
    hud->AddComponent<eng::Canvas>();
    Aim_Sniper& aim =
        *eng::Instantiate(ScopePrefabs::kSniperOverlayName, &hud->transform())->GetComponent<Aim_Sniper>();
    eng::Instantiate(CameraRigPrefab::kName);
    flow.RunFor(1);
    const eng::Camera& cam = *eng::Camera::main();
    const Vec2 centre(kScreenWidth * 0.5f, kScreenHeight * 0.5f);
    EXPECT_LT(eng::Vector::Distance(aim.transform().position(), cam.transform().position()), 1e-4f)
        << "the rig holds the overlay on the camera";
    EXPECT_LT(glm::distance(aim.CrosshairScreenPoint(cam), centre), 0.5f);

    CamStickControl::AimRot = eng::Rotation::Euler(-10, 40, 0);  // a fast turn up and to the right
    float largestDrift = 0;
    for (int frame = 0; frame < 20; ++frame) {
        flow.Step();
        const Vec2 crosshair = aim.CrosshairScreenPoint(cam);
        largestDrift = std::max(largestDrift, glm::distance(crosshair, centre));
        aim.UpdateAimInfo();  // the sky: the ray's end point, 300 units out, shows where it went
        const Vec2 shot(cam.WorldToScreenPoint(Aim::aimInfo->damagePos));
        EXPECT_LT(glm::distance(shot, crosshair), 0.5f) << "frame " << frame;
    }
    EXPECT_GT(largestDrift, 10.0f) << "the crosshair trailed the turn";
    flow.RunFor(2);
    EXPECT_LT(glm::distance(aim.CrosshairScreenPoint(cam), centre), 0.5f) << "at rest it is centred again";
}

}  // namespace
}  // namespace vorn::test
