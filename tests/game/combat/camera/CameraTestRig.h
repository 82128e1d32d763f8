/*
 * Builds small camera scenes in code and compares the resulting poses within a tolerance. BuildRig
 * comes first and returns plain pointers to what it made, while AddCharacter and AddBullet put
 * further objects into the same scene. Each of them opens a build scope on the current world, so a
 * world must exist before the call. The objects belong to the scene, and the returned pointers and
 * references are good for as long as it keeps them. The constants are the authored pose that tests
 * can measure against.
 */
#pragma once
// A hand-built camera rig in a headless world: a turned pivot carrying CamStickControl and a camera under it
// with an authored offset, tilt and field of view; optionally a scope overlay, a soldier holding a weapon, a
// spare world-space camera and a bullet to chase.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/combat/scopes/Aim.h"
#include "game/combat/weapons/Bullet.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/combat/weapons/Weapon.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vorn::test {

inline constexpr eng::Vec3 kPivotPos{2.0f, 1.6f, -4.0f};
// The pivot is both turned and away from the origin, so a mix-up of local and world space shows in
// the numbers.
inline constexpr eng::Vec3 kPivotEuler{10.0f, 30.0f, 0.0f};
// In the pivot's local space: slightly right, up and 1.9 behind.
inline constexpr eng::Vec3 kGap{0.25f, 0.3f, -1.9f};
inline constexpr eng::Vec3 kCamEuler{4.0f, 0.0f, 0.0f};
inline constexpr float kFov = 60;

// Each axis is checked on its own, so two points may be up to about 1.7 times tol apart along the
// diagonal. A NaN fails, since no comparison with it holds.
inline testing::AssertionResult Near(const eng::Vec3& actual, const eng::Vec3& expected, float tol = 1e-4f) {
    if (std::abs(actual.x - expected.x) <= tol && std::abs(actual.y - expected.y) <= tol &&
        std::abs(actual.z - expected.z) <= tol) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tol << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ")";
}

inline testing::AssertionResult Near(const eng::Quat& actual, const eng::Quat& expected, float degrees = 0.05f) {
    // A single angle between the two rotations, which avoids comparing Euler angles that can
    // differ for the same pose.
    const float angle = eng::Rotation::Angle(actual, expected);
    if (angle < degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations " << angle << " degrees apart, more than " << degrees;
}

struct RigOptions {
    bool overlay = false;
    bool worldSpaceCam = false;
};

struct CameraRig {
    CamStickControl* control = nullptr;
    eng::Transform* pivot = nullptr;
    eng::Camera* camera = nullptr;
    // Stays null unless asked for in the options, as does spare.
    eng::Transform* overlay = nullptr;
    eng::GameObject* spare = nullptr;

    // Needs a rig from BuildRig; in a default-constructed one the camera is null.
    eng::Transform& cam() const { return camera->transform(); }
};

// Objects made here wake together, as a loaded scene's do.
inline CameraRig BuildRig(eng::Scene& scene, RigOptions options = {}) {
    eng::World::BuildScope scope(eng::World::Current());
    CameraRig rig;
    // Looked up by name first, so a second rig in the same scene shares the event manager.
    if (scene.Find("EventManager") == nullptr) scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
    eng::GameObject* pivot = scene.CreateGameObject("Rig");
    pivot->transform().SetPositionAndRotation(kPivotPos, eng::Rotation::Euler(kPivotEuler));
    eng::GameObject* camGo = eng::GameObject::Create("Cam", &pivot->transform());
    // Set through the local pose after parenting, so both values are relative to the turned pivot.
    camGo->transform().SetLocalPosition(kGap);
    camGo->transform().SetLocalRotation(eng::Rotation::Euler(kCamEuler));
    rig.camera = camGo->AddComponent<eng::Camera>();
    rig.camera->fieldOfView = kFov;
    if (options.worldSpaceCam) {
        rig.spare = eng::GameObject::Create("WorldSpaceCam", &pivot->transform());
        rig.spare->transform().SetLocalPosition({0, 2, 1});
    }
    if (options.overlay) rig.overlay = &scene.CreateGameObject("Overlay")->AddComponent<Aim>()->transform();
    rig.control = pivot->AddComponent<CamStickControl>();
    // Assigned after the component is added, but still inside the build scope, so the control
    // finds it when it wakes. It is null when no spare was requested.
    rig.control->worldSpaceCam = rig.spare;
    rig.pivot = &pivot->transform();
    return rig;
}

// A character object with the given tag; `armed` puts a weapon in its hand, as the player soldier's skin does.
inline eng::Transform& AddCharacter(eng::Scene& scene, const eng::Vec3& at, const std::string& tag, bool armed) {
    eng::World::BuildScope scope(eng::World::Current());
    eng::GameObject* body = scene.CreateGameObject("Character");
    body->SetTag(tag);
    body->transform().SetPosition(at);
    if (armed) {
        // The gun sits two levels below the tagged body, so it has to be looked for among the
        // descendants.
        eng::GameObject* hand = eng::GameObject::Create("Hand", &body->transform());
        eng::GameObject* gun = eng::GameObject::Create("Gun", &hand->transform());
        gun->AddComponent<Weapon>()->weaponType = WeaponType::MachineGun;  // no bullet to spawn
    }
    return body->transform();
}

inline Bullet& AddBullet(eng::Scene& scene, const eng::Vec3& at, float yaw) {
    eng::World::BuildScope scope(eng::World::Current());
    eng::GameObject* go = scene.CreateGameObject("Bullet");
    // Turned about the vertical axis alone, so the bullet flies level.
    go->transform().SetPositionAndRotation(at, eng::Rotation::Euler(0, yaw, 0));
    return *go->AddComponent<Bullet>();
}

}  // namespace vorn::test
