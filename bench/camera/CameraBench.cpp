// One LateUpdate of the aiming camera, in the play view (easing, recoil angles, the overlay trailing) and in the
// bullet-time chase, on the authored rig. Each run reports the heap allocations per call, which must stay 0.
#include "content/prefabs/CameraRigPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "game/combat/scopes/Aim.h"
#include "game/combat/weapons/Bullet.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/core/EventManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

namespace {

using eng::Vec3;

// The camera with its per-frame step callable from here.
class BenchCam : public vorn::CamStickControl {
public:
    using vorn::CamStickControl::LateUpdate;
};

// Copied field by field because the bench camera is a separate BenchCam, not the prefab's own
// component. A setting missing from this list keeps BenchCam's default, so a new authored value
// that affects LateUpdate has to be added here for the bench to use it.
void CopyAuthored(const vorn::CamStickControl& from, vorn::CamStickControl& to) {
    to.menuOrbitSpeed = from.menuOrbitSpeed;
    to.menuOrbitCamPositionOffset = from.menuOrbitCamPositionOffset;
    to.menuOrbitCamRotationOffset = from.menuOrbitCamRotationOffset;
    to.headshotBulletTimeFov = from.headshotBulletTimeFov;
    to.headshotBulletTimeCameraDistance = from.headshotBulletTimeCameraDistance;
    to.headshotBulletTimeCameraStartRotation = from.headshotBulletTimeCameraStartRotation;
    to.headshotBulletTimeCameraEndRotation = from.headshotBulletTimeCameraEndRotation;
    to.headshotBulletTimeCameraLookAtOffset = from.headshotBulletTimeCameraLookAtOffset;
    to.headshotBulletTimeEndRotationTravelThreshold = from.headshotBulletTimeEndRotationTravelThreshold;
}

// The authored rig's settings on a hand-built pivot (same camera pose), with a scope overlay in the scene.
struct Rig {
    Rig() {
        // Registered first, since Instantiate looks the prefab up by name.
        vorn::CameraRigPrefab::Register();
        eng::Scene& scene = world.world().activeScene();
        eng::GameObject* authored = eng::Instantiate(vorn::CameraRigPrefab::kName);
        // Stays open to the end of the constructor, so the camera has its child object and its
        // copied settings before the scope closes.
        eng::World::BuildScope scope(world.world());
        scene.CreateGameObject("EventManager")->AddComponent<vorn::EventManager>();
        scene.CreateGameObject("Overlay")->AddComponent<vorn::Aim>();
        eng::GameObject* pivot = scene.CreateGameObject("BenchRig");
        pivot->transform().SetPosition(vorn::CameraRigPrefab::kPivotFromSoldier);
        eng::GameObject* camGo = eng::GameObject::Create("Main Camera", &pivot->transform());
        camGo->transform().SetLocalPosition(vorn::CameraRigPrefab::kCameraGap);
        camGo->AddComponent<eng::Camera>()->fieldOfView = vorn::CameraRigPrefab::kFieldOfView;
        cam = pivot->AddComponent<BenchCam>();
        // The settings must be read before the authored rig is destroyed on the next line.
        CopyAuthored(*authored->GetComponent<vorn::CamStickControl>(), *cam);
        eng::Destroy(authored);
        bullet = scene.CreateGameObject("Bullet")->AddComponent<vorn::Bullet>();
    }

    // Owns the scene that `cam` and `bullet` point into, so both are valid only as long as this
    // Rig.
    vorn::test::TestWorld world;
    BenchCam* cam = nullptr;
    vorn::Bullet* bullet = nullptr;
};

// `before` must be read just ahead of the timed loop, and this called right after it, or set-up
// work is counted too. The division is done in doubles, so 3 allocations over 1000 calls show as
// 0.003 instead of rounding down to 0.
void ReportAllocations(benchmark::State& state, long before) {
    const long allocations = eng::test::AllocationCount() - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_LateUpdate_PlayView(benchmark::State& state) {
    Rig rig;
    // Start-up work runs in these two steps, ahead of the first allocation reading.
    rig.world.Step(2);
    vorn::CamStickControl::RotDiff = Vec3(-2, 1, 0);
    float yaw = 0;
    const long before = eng::test::AllocationCount();
    for (auto _ : state) {
        // The aim moves half a degree before every call, 50 degrees in 100 calls, so the camera
        // always has a new direction to follow rather than resting on a settled pose.
        yaw += 0.5f;
        vorn::CamStickControl::AimRot = eng::Rotation::Euler(-3, yaw, 0);  // the soldier turning
        rig.cam->LateUpdate();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(rig.cam->transform().position());
}
BENCHMARK(BM_LateUpdate_PlayView);

void BM_LateUpdate_BulletTimeView(benchmark::State& state) {
    Rig rig;
    rig.world.Step(2);
    // Fired once, before the count starts, so the switch into the chase is not part of the
    // per-call figures.
    vorn::EventManager::Fire_onHeadshotBulletTimeBegin(rig.bullet, vorn::AimInfo{});
    int step = 0;
    const long before = eng::test::AllocationCount();
    for (auto _ : state) {
        // Runs 1 to 999 and then wraps to 0, so the ratio stays below 1 however many iterations
        // are run. The position keeps pace with it: step 500 gives ratio 0.5 and z = 15. Moving
        // the bullet is inside the timed loop, so its small cost is part of the result.
        step = (step + 1) % 1000;
        rig.bullet->TravelRatio = static_cast<float>(step) / 1000.0f;
        rig.bullet->transform().SetPosition(Vec3(0, 1.5f, 0.03f * static_cast<float>(step)));
        rig.cam->LateUpdate();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(rig.cam->transform().position());
}
BENCHMARK(BM_LateUpdate_BulletTimeView);

}  // namespace
