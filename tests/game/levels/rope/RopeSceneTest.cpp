// The tug of war as the build list builds it: the teams on the rope and how they hold it, the edge markers and
// the deadly ground, the guards and the post with both teams in its view, the offer and the map variants.
#include "tests/game/levels/rope/RopeRun.h"

#include "engine/anim/Animator.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/Player_Soldier.h"
#include "game/characters/VornSoldier.h"
#include "game/core/GameMap.h"
#include "game/core/GameMapManager.h"
#include "game/core/GameOffer.h"
#include "game/core/Tags.h"
#include "game/levels/rope/GroundCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

using L = RopeLayout;

// Everything here is read after the scene's first step and before play starts, so it pins the
// resting layout. The winners' side is left as drawn, which is why the position checks work from
// signs and from the front loser, not from a fixed side.
TEST(RopeScene, BuildsBothTeamsOnTheRopeTheMarkersTheGroundTheGuardsAndThePost) {
    // The capture has to start before the run is constructed, since the constructor loads the
    // scene and takes its first step; errors logged while building would otherwise be missed.
    eng::Log::BeginCapture();
    RopeRun run;
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // The constructor returns early when it finds no controller, leaving both teams empty, so the
    // test must stop here before it dereferences anything.
    ASSERT_NE(run.controller, nullptr);
    EXPECT_EQ(run.controller->GetLevelKind(), LevelKind::Regular);
    ASSERT_NE(run.controller->ropeT, nullptr);
    for (const auto* team : {&run.losers, &run.winners}) {
        EXPECT_GE(team->size(), 5u);
        EXPECT_LE(team->size(), 8u);
        for (const eng::Ref<Gamer>& g : *team) {
            // A contestant is a child of the rope link it holds; that parenting is what carries it
            // along when the rope slides, so its own navigation agent has to stay off.
            const eng::GameObject& link = g->transform().parent()->gameObject();
            EXPECT_NE(link.GetComponent<eng::Rigidbody>(), nullptr) << "each holds a link";
            EXPECT_NE(link.GetComponent<eng::HingeJoint>(), nullptr);
            EXPECT_FALSE(g->navAgent()->enabled()) << "the rope moves them";
            EXPECT_NEAR(g->transform().position().y, L::kDeckY, 1e-4f);
            // Facing the gap along the rope.
            const float toGap = g->transform().position().x > 0 ? -1.0f : 1.0f;
            // At positive x the gap lies toward -x, so a forward x of -1 times -1 gives 1. The
            // 0.99 limit allows about 8 degrees off the rope's line.
            EXPECT_GT(g->transform().forward().x * toGap, 0.99f);
            EXPECT_FALSE(g->isTarget);
        }
    }
    EXPECT_FALSE(run.looserPart->isDestroyed);
    EXPECT_FALSE(run.looserPart->ropeOutline->enabled()) << "highlighted only once the team hangs";
    EXPECT_FALSE(run.looserPart->IsFlesh());
    for (const eng::Ref<eng::Collider>& link : run.looserPart->linkColliders()) {
        EXPECT_TRUE(link->CompareTag(Tags::DamageCollider)) << "what a shot counts";
        EXPECT_TRUE(link->isTrigger());
    }

    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    std::vector<float> edges;
    for (eng::Collider* c : scene.FindObjectsOfType<eng::Collider>()) {
        if (!c->CompareTag(Tags::FinishPoint)) continue;
        EXPECT_TRUE(c->isTrigger());
        EXPECT_EQ(c->layer(), eng::LayerMask::kIgnoreRaycast) << "shots pass it";
        edges.push_back(c->transform().position().x);
    }
    // Sorting frees the comparison from the order the colliders were found in. Comparing whole
    // vectors also checks the count, so a missing or third marker fails, and the positions must
    // match exactly.
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges, (std::vector<float>{-L::kGapHalfWidth, L::kGapHalfWidth})) << "one at each edge";
    ASSERT_NE(run.edgeTrigger, nullptr);
    EXPECT_TRUE(run.edgeTrigger->transform().IsChildOf(*run.controller->ropeT));
    // Relies on the first entry of the losing team being the contestant nearest the gap. The
    // trigger is a child of the rope, so it keeps this place at the front while the rope moves.
    EXPECT_NEAR(run.edgeTrigger->transform().position().x, RopeRun::Hips(*run.losers.front()).x, 0.2f)
        << "at the losing team's front";
    const GroundCollider* ground = scene.FindObjectOfType<GroundCollider>();
    ASSERT_NE(ground, nullptr);
    const eng::Collider* volume = ground->GetComponent<eng::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_LT(volume->bounds().max().y, L::kDeckY - L::kDrop + 4) << "at the bottom of the gap";
    EXPECT_GE(volume->bounds().max().x, L::kGapHalfWidth + L::kPlatformLength) << "under both platforms too";

    const auto guards = scene.FindObjectsOfType<VornSoldier>();
    EXPECT_EQ(static_cast<int>(guards.size()), L::kGuards);
    // Each comparison adds 0 or 1. With the total already checked, half the guards at positive x
    // leaves the other half on the opposite side.
    int right = 0;
    for (const VornSoldier* guard : guards) right += guard->transform().position().x > 0;
    EXPECT_EQ(right, L::kGuards / 2) << "on both platforms";
    EXPECT_NE(scene.FindObjectOfType<Player_Soldier>(), nullptr);
    EXPECT_FALSE(run.controller->gamerTimerRunning());
    EXPECT_FALSE(run.controller->playerTimerRunning());
}

// From the post, once play starts and before anything can turn the aim, every contestant of both teams is on the
// screen and nothing stands between it and the eye.
TEST(RopeScene, BothTeamsAreInThePostsViewFromTheStart) {
    // Set before the scene is built, so the camera works with the same portrait size that the
    // pixel bounds below use.
    eng::Screen::SetSize(540, 960);
    RopeRun run;
    run.StartPlay();
    run.world.RunFor(1);  // the camera rig eases from the menu's view to the soldier's
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 eye = cam->transform().position();
    for (const auto* team : {&run.losers, &run.winners}) {
        for (const eng::Ref<Gamer>& g : *team) {
            const eng::Vec3 head = g->GetAimPos();
            const eng::Vec3 screen = cam->WorldToScreenPoint(head);
            // A point behind the eye can still project inside the screen's bounds, so depth has to
            // be checked along with x and y.
            EXPECT_GT(screen.z, 0);
            EXPECT_GT(screen.x, 0);
            EXPECT_LT(screen.x, 540);
            EXPECT_GT(screen.y, 0);
            EXPECT_LT(screen.y, 960);
            eng::RaycastHit hit;
            // The extra metre carries the ray past the aim point and into the body around it. A
            // miss ends the test, because the next line needs a collider; a teammate standing in
            // the way gives a hit that belongs to another contestant.
            ASSERT_TRUE(eng::Physics::Raycast(eye, glm::normalize(head - eye), hit, glm::distance(eye, head) + 1));
            EXPECT_EQ(hit.collider->GetComponentInParent<Gamer>(), g.get()) << "seen, not hidden";
        }
    }
}

// Pulling, each contestant's hands close on the rope's line.
TEST(RopeScene, PullingTheHandsHoldTheRope) {
    RopeRun run;
    run.StartPlay();
    ASSERT_TRUE(
        run.world.RunUntil([&] { return run.losers[0]->animator()->IsInState(RopeController::kPullState); }, 3));
    // Only the first loser's state was waited for; the half second lets the hands of both teams
    // settle into the pulling pose before they are measured.
    run.world.RunFor(0.5);
    const float ropeZ = run.controller->ropeT->position().z;
    for (const auto* team : {&run.losers, &run.winners}) {
        for (const eng::Ref<Gamer>& g : *team) {
            const eng::Skeleton* s = g->GetComponentInChildren<eng::Skeleton>();
            for (const eng::Bone hand : {eng::Bone::HandR, eng::Bone::HandL}) {
                const eng::Vec3 at = s->bone(hand)->position();
                // Height and depth are enough: the rope runs along x, so a hand may grip it
                // anywhere on that axis.
                EXPECT_NEAR(at.y, L::kRopeY, 0.1f);
                EXPECT_NEAR(at.z, ropeZ, 0.1f);
            }
        }
    }
}

TEST(RopeScene, ItsOfferIsTheMachineGunBonusLevelOnEveryPlatform) {
    RopeRun run;
    const GameOffer* offer = run.controller->GameOfferOnEnd();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->LoadingScene(), SceneIndex::BonusLevel_MassKill);
    // The iOS offer is a separate field, so it is compared directly to keep the two from drifting
    // apart.
    EXPECT_EQ(run.controller->gameOfferOnEnd_ios, run.controller->gameOfferOnEnd);
}

struct MapCase {
    int wins;
    const char* shown;
    bool fog;
};

class MapVariants : public testing::TestWithParam<MapCase> {};

// The wins of the scene pick the variant: the arena first, then the canyon with its fog, then round again.
TEST_P(MapVariants, FollowTheScenesWins) {
    const MapCase& c = GetParam();
    // The wins go in through the options because the run stores them before it loads the scene;
    // set afterwards, they would come too late for the choice of variant.
    RopeRun run({.seed = 1, .winnerSide = std::nullopt, .sceneWins = c.wins});
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    const GameMapManager* maps = scene.FindObjectOfType<GameMapManager>();
    ASSERT_NE(maps, nullptr);
    int shown = 0;
    for (const GameMap* map : scene.FindObjectsOfType<GameMap>()) {
        ++shown;
        EXPECT_EQ(map->gameObject().name(), c.shown);
    }
    // Together with the name check in the loop this demands exactly one map: none found would skip
    // the loop, and a second would fail the count.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(eng::RenderSettings::Of(scene).fog, c.fog);
}

// Two wins is the wrap-around case, back to the first of the two variants. The win count forms the
// test's name, so each case needs a different one.
INSTANTIATE_TEST_SUITE_P(RopeScene, MapVariants,
                         testing::Values(MapCase{0, "Arena", false}, MapCase{1, "Canyon", true},
                                         MapCase{2, "Arena", false}),
                         [](const auto& info) { return "Wins" + std::to_string(info.param.wins); });

}  // namespace
}  // namespace vorn::test
