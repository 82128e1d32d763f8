// The soldier's post: the soldier stands on top facing the target (or the exact turn given), the camera rig at
// its eye, the overlays the rig needs before it, and the post itself a concrete obstacle of the asked size.
#include "content/scenes/kit/SoldierPost.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/EffectPrefabs.h"
#include "content/prefabs/ScopePrefabs.h"
#include "content/prefabs/ShellPrefabs.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Player_Soldier.h"
#include "tests/content/scenes/kit/KitWorld.h"

#include <gtest/gtest.h>

#include <string_view>

#include <glm/geometric.hpp>

namespace vorn::test {
namespace {

using eng::Vec3;

// By root name, active or not: overlays may hide themselves until play begins.
bool HasRoot(eng::Scene& scene, std::string_view name) {
    for (const eng::Transform* root : scene.RootTransforms()) {
        if (root->gameObject().name() == name) return true;
    }
    return false;
}

TEST(SoldierPost, FacesTheTargetFromWhereItStands) {
    struct Case {
        const char* what;
        Vec3 lookAt;
        eng::Quat expected;
    };
    SoldierPostOptions site;
    site.base = {0, 0, -20};
    site.height = 4;
    const Case cases[] = {
        {"straight ahead at eye level", {0, 4, 10}, eng::Rotation::Identity},
        {"to the right", {10, 4, -20}, eng::Rotation::Euler(0, 90, 0)},
        {"behind", {0, 4, -40}, eng::Rotation::Euler(0, 180, 0)},
        {"ahead and down at the ground", {0, 0, -16}, eng::Rotation::Euler(45, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        site.lookAt = c.lookAt;
        EXPECT_NEAR(eng::Rotation::Angle(SoldierPost::Facing(site), c.expected), 0, 1e-2f);
    }
    EXPECT_EQ(SoldierPost::Stand(site), Vec3(0, 4, -20));
    // Straight ahead is exactly no turn: fields built on the post keep their authored view.
    site.lookAt = {0, 4, 10};
    EXPECT_EQ(SoldierPost::Facing(site), eng::Rotation::Identity);
    // An authored turn is used as given.
    site.rotation = eng::Rotation::Euler(9, 0, 0);
    EXPECT_EQ(SoldierPost::Facing(site), *site.rotation);
}

TEST(SoldierPost, BuildsThePostTheSoldierAndTheRigAtItsEye) {
    KitWorld kit;
    SoldierPostOptions site;
    site.base = {2, 0, -12};
    site.height = 3.5f;
    site.width = 2;
    site.lookAt = {12, 3.5f, -12};
    site.name = "Tower";
    SoldierPostParts parts;
    kit.Build([&](eng::Scene& scene) { parts = SoldierPost::Build(scene, site); });

    ASSERT_NE(parts.post, nullptr);
    EXPECT_EQ(parts.post->name(), "Tower");
    EXPECT_EQ(parts.post->transform().position(), Vec3(2, 1.75f, -12));
    EXPECT_EQ(parts.post->layer(), eng::LayerMask::NameToLayer("Obstacle"));
    ASSERT_NE(parts.post->GetComponent<eng::BoxCollider>(), nullptr);
    EXPECT_EQ(parts.post->GetComponent<eng::BoxCollider>()->size(), Vec3(2, 3.5f, 2));
    EXPECT_EQ(parts.post->GetComponent<eng::MeshRenderer>()->mesh->vertices.front().color, Palette::kConcrete);

    ASSERT_NE(parts.soldier, nullptr);
    EXPECT_NE(parts.soldier->GetComponent<Player_Soldier>(), nullptr);
    EXPECT_EQ(parts.soldier->transform().position(), Vec3(2, 3.5f, -12));
    EXPECT_NEAR(eng::Rotation::Angle(parts.soldier->transform().rotation(), eng::Rotation::Euler(0, 90, 0)), 0, 1e-2f);
    ASSERT_NE(parts.cameraRig, nullptr);
    EXPECT_LT(
        glm::length(parts.cameraRig->transform().position() - CameraRigPrefab::PivotBeside(parts.soldier->transform())),
        1e-4f);

    ASSERT_NE(parts.sniperOverlay, nullptr);
    EXPECT_EQ(parts.fpsCrosshair, nullptr);
    EXPECT_TRUE(HasRoot(kit.scene(), EffectPrefabs::kFXManagerName));
    EXPECT_TRUE(HasRoot(kit.scene(), ScopePrefabs::kTouchToAimAreaName));
    EXPECT_TRUE(HasRoot(kit.scene(), ScopePrefabs::kJoystickName));
    EXPECT_FALSE(HasRoot(kit.scene(), ShellPrefabs::kHUDName));  // a level's shell brings its own
    kit.world.Step();                                            // the rig and soldier begin without complaint
}

TEST(SoldierPost, WithoutHeightThereIsNoPostAndTheExtrasComeWhenAsked) {
    KitWorld kit;
    SoldierPostOptions site;
    site.height = 0;
    site.lookAt = {0, 0, 10};
    site.fpsCrosshair = true;
    site.hud = true;
    SoldierPostParts parts;
    kit.Build([&](eng::Scene& scene) { parts = SoldierPost::Build(scene, site); });
    EXPECT_EQ(parts.post, nullptr);
    EXPECT_FALSE(HasRoot(kit.scene(), "Post"));
    ASSERT_NE(parts.soldier, nullptr);
    EXPECT_EQ(parts.soldier->transform().position(), Vec3(0));
    EXPECT_NE(parts.fpsCrosshair, nullptr);
    EXPECT_TRUE(HasRoot(kit.scene(), ShellPrefabs::kHUDName));
}

}  // namespace
}  // namespace vorn::test
