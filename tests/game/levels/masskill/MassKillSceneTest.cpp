// The mass-kill level in the real scene: what the field holds (the crowd under the controller, the finish line
// where the runners are sent, the soldier with the machine gun and its crosshair), no start controls, and what
// the HUD shows once the hunt begins: the countdown at 20 and the score.
#include "tests/game/levels/masskill/MassKillRun.h"

#include "content/prefabs/CameraRigPrefab.h"
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/characters/Player_Soldier.h"
#include "game/combat/scopes/Aim_FPS.h"
#include "game/combat/scopes/Aim_Sniper.h"
#include "game/combat/scopes/TouchToAimArea.h"
#include "game/combat/weapons/FPSWeaponParent.h"
#include "game/combat/weapons/Weapon.h"
#include "game/levels/redlight/GreenLine.h"
#include "game/ui/hud/AmmoCounter.h"
#include "game/ui/hud/KillCounter.h"
#include "game/ui/hud/TimerText.h"
#include "game/ui/menu/MainMenuCanvas.h"
#include "game/ui/menu/MainMenu_NormalPlay_Button.h"
#include "game/ui/menu/MainMenu_TouchToStartArea.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

TEST(MassKillScene, BuildsTheCrowdUnderTheControllerAndTheFieldWithoutAnError) {
    eng::Log::BeginCapture();
    MassKillRun run;
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
    ASSERT_NE(run.controller, nullptr);
    EXPECT_EQ(run.controller->GetLevelKind(), LevelKind::Bonus);
    EXPECT_GE(MassKillScene::kContestants, 30);
    EXPECT_LE(MassKillScene::kContestants, 60);
    ASSERT_EQ(static_cast<int>(run.contestants.size()), MassKillScene::kContestants);
    eng::GameObject& root = run.controller->gameObject();
    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.ChildObject(0)->name(), MassKillScene::kCrowdName);
    EXPECT_EQ(static_cast<int>(root.ChildObject(0)->GetComponentsInChildren<Gamer>().size()),
              MassKillScene::kContestants);
    // Standing, nobody marked before the hunt, each on the field between the post and the line.
    for (const eng::Ref<Gamer>& g : run.contestants) {
        EXPECT_FALSE(g->isTarget);
        EXPECT_TRUE(g->navAgent()->isOnNavMesh());
        const eng::Vec3 at = g->transform().position();
        EXPECT_GT(at.z, MassKillField::kPostZ);
        EXPECT_LT(at.z, MassKillField::kFinishZ);
    }
}

// The line the runners are sent to is the trigger they escape through: a trigger no bullet stops, at z = 45,
// reaching a step either side, across the whole field.
TEST(MassKillScene, TheFinishTriggerLiesWhereTheRunnersAreSent) {
    MassKillRun run;
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    auto* line = scene.FindObjectOfType<GreenLine>();
    ASSERT_NE(line, nullptr);
    auto* box = line->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(line->gameObject().layer(), eng::LayerMask::kIgnoreRaycast);
    const eng::Vec3 at = line->transform().position() + box->center();
    EXPECT_FLOAT_EQ(line->transform().position().z, Controller::kFinishZ);
    EXPECT_LE(at.z - box->size().z / 2, Controller::kFinishZ - MassKillField::kFinishReach + 1e-4f);
    EXPECT_GE(at.z + box->size().z / 2, Controller::kFinishZ + MassKillField::kFinishReach - 1e-4f);
    EXPECT_GE(box->size().x, 2 * MassKillField::kHalfWidth);

    ASSERT_TRUE(run.RunToHunt());
    for (const eng::Ref<Gamer>& g : run.contestants) {
        const eng::Vec3 to = g->navAgent()->destination();
        EXPECT_NEAR(to.z, at.z, box->size().z / 2);
        EXPECT_LT(std::abs(to.x - at.x), box->size().x / 2);
    }
}

TEST(MassKillScene, TheSoldierHoldsTheMachineGunWithItsCrosshairAndTheFirstPersonGun) {
    MassKillRun run;
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    Player_Soldier* soldier = Player_Soldier::Instance.get().get();
    ASSERT_NE(soldier, nullptr);
    ASSERT_NE(soldier->weapon(), nullptr);
    EXPECT_EQ(soldier->weapon()->Weapon_Type(), WeaponType::MachineGun);
    EXPECT_EQ(soldier->transform().position().z, MassKillField::kPostZ);

    auto* crosshair = scene.FindObjectOfType<Aim_FPS>();
    ASSERT_NE(crosshair, nullptr) << "the machine gun's crosshair is up";
    EXPECT_EQ(scene.FindObjectOfType<Aim_Sniper>(), nullptr) << "the scope is not";
    auto* gun = scene.FindObjectOfType<FPSWeaponParent>(true);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->transform().parent()->gameObject().name(), CameraRigPrefab::kCameraName);
    EXPECT_FALSE(gun->gameObject().activeSelf()) << "down until the first aim";
    auto* held = gun->GetComponentInChildren<Weapon>(true);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Weapon_Type(), WeaponType::MachineGun);
}

// No start menu (nor its view round the soldier) and no magazine count; the aim area's hint says the gun fires
// while held.
TEST(MassKillScene, ShowsNoStartMenuAndTellsThePlayerToHoldToFire) {
    MassKillRun run;
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    EXPECT_EQ(scene.FindObjectOfType<MainMenu_TouchToStartArea>(true), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<MainMenu_NormalPlay_Button>(true), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<MainMenuCanvas>(), nullptr) << "the menu is not up";
    ASSERT_TRUE(run.RunToHunt());
    EXPECT_TRUE(run.records.Named("onMenuActive").empty());
    EXPECT_EQ(scene.FindObjectOfType<AmmoCounter>(), nullptr);
    auto* area = scene.FindObjectOfType<TouchToAimArea>(true);  // hidden until the hunt
    ASSERT_NE(area, nullptr);
    bool hint = false;
    for (eng::Text* t : area->gameObject().GetComponentsInChildren<eng::Text>(true)) {
        hint = hint || t->text == MassKillScene::kFireHint;
        EXPECT_NE(t->text, "RELEASE TO FIRE");
    }
    EXPECT_TRUE(hint);
}

// The score stays hidden until the hunt; then the countdown reads 20 and the score 0, and each death adds one.
TEST(MassKillScene, TheHuntShowsTheCountdownAtTwentyAndTheScore) {
    MassKillRun run;
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    auto* score = scene.FindObjectOfType<KillCounter>(true);
    auto* timer = scene.FindObjectOfType<TimerText>(true);
    ASSERT_NE(score, nullptr);
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return run.started > 0; }, 2));
    run.Step();
    EXPECT_FALSE(score->gameObject().activeInHierarchy()) << "not before the hunt";
    ASSERT_TRUE(run.RunToHunt());
    EXPECT_TRUE(score->gameObject().activeInHierarchy());
    EXPECT_EQ(score->GetComponent<eng::Text>()->text, "Score: 0");
    auto* label = timer->GetComponent<eng::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->gameObject().activeInHierarchy());
    EXPECT_EQ(label->text, TimerText::Format(Controller::kBonusLevelTime));
    run.Nearest()->GetKilled();
    run.Nearest()->GetKilled();
    EXPECT_EQ(score->GetComponent<eng::Text>()->text, "Score: 2");
    run.RunFor(1.05);
    EXPECT_EQ(label->text, TimerText::Format(Controller::kBonusLevelTime - 1));
}

}  // namespace
}  // namespace vorn::test
