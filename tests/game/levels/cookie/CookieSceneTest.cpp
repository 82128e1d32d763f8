// The sugar cookie level as the soldier, in the real scene: what the yard holds, the failers drawn when it is
// created, the reveals one by one, the finishers, the lasers, and how the level begins.
#include "tests/game/levels/cookie/CookieRun.h"

#include "content/prefabs/CookiePrefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"
#include "game/characters/VornSoldier.h"
#include "game/core/GameMapManager.h"
#include "game/core/GameOffer.h"
#include "game/levels/cookie/LaserTracker.h"

#include <gtest/gtest.h>

#include <set>

namespace vorn::test {
namespace {

TEST(CookieScene, BuildsTheRowsTinsGuardsLasersAndPostWithoutAnError) {
    // Capture has to begin before the run is built: its constructor loads the scene and steps the
    // first frame, so errors logged while building would otherwise go unseen.
    eng::Log::BeginCapture();
    CookieRun run;
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
    ASSERT_NE(run.controller, nullptr);
    EXPECT_EQ(run.controller->GetLevelKind(), LevelKind::Regular);
    ASSERT_EQ(static_cast<int>(run.controller->allGamers().size()), CookieScene::kContestants);
    EXPECT_EQ(run.controller->allAgents().size(), run.controller->allGamers().size());
    // Row by row, as authored under the controller.
    eng::GameObject& root = run.controller->gameObject();
    // The rows must be the controller's only direct children, which also keeps ChildObject(row)
    // below within range.
    ASSERT_EQ(root.ChildCount(), CookieScene::kRows);
    // Runs on across the rows, so the controller's flat list must equal the rows joined in order:
    // the second row's first contestant follows directly after the first row's last.
    size_t i = 0;
    for (int row = 0; row < CookieScene::kRows; ++row) {
        for (Gamer* g : root.ChildObject(row)->GetComponentsInChildren<Gamer>()) {
            ASSERT_LT(i, run.controller->allGamers().size());
            EXPECT_EQ(run.controller->allGamers()[i++].get(), g) << "row " << row;
        }
    }
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    EXPECT_EQ(static_cast<int>(scene.FindObjectsOfType<VornSoldier>().size()), 2 * CookieScene::kGuardsPerSide);
    EXPECT_EQ(run.lasers.size(), 2u) << "one tracker on each side";
    EXPECT_NE(scene.Find("Player_Soldier"), nullptr);
    // Each contestant sits carving over its own tin, which lies in front of it on the ground.
    for (const eng::Ref<Gamer>& g : run.contestants) {
        // Play has not started here, so the carving pose must already be there after the scene's
        // first frame.
        EXPECT_TRUE(g->animator()->IsInState(Controller::kCarveState));
        const eng::Vec3 at = g->transform().position();
        int tins = 0;
        // Tins are siblings of the contestants under the same row, so the whole row is searched
        // and matched by position.
        eng::GameObject* row = g->gameObject().ParentObject();
        for (int c = 0; c < row->ChildCount(); ++c) {
            eng::GameObject* t = row->ChildObject(c);
            if (t->name() != CookiePrefab::kTinName) continue;
            const eng::Vec3 d = t->transform().position() - at;
            // The tin lies kTinAhead towards negative z from its contestant, so d.z plus that
            // distance is about zero. Each match adds one, so a missing tin and a doubled one both
            // fail the check for exactly 1.
            tins += std::abs(d.x) < 0.01f && std::abs(d.z + CookieYard::kTinAhead) < 0.01f && std::abs(d.y) < 0.01f;
        }
        EXPECT_EQ(tins, 1) << "contestant " << g->ID;
    }
}

TEST(CookieScene, BeginsWithTheScopeAtThreeTenthsOneMapAndTheOfferToCarveAsAContestant) {
    CookieRun run;
    // The recorder subscribes after LoadScene and before the first frame, so this expects exactly
    // one camera ratio, sent as the scene begins.
    EXPECT_EQ(run.records.sniperRatios, (std::vector<float>{Controller::kSniperFovRatio}));
    EXPECT_FLOAT_EQ(Controller::kSniperFovRatio, 0.3f);
    const GameOffer* offer = run.controller->GameOfferOnEnd();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->LoadingScene(), SceneIndex::GameSugar_AsGamer);
    GameMapManager* maps = eng::SceneManager::GetActiveScene().FindObjectOfType<GameMapManager>();
    ASSERT_NE(maps, nullptr);
    eng::GameObject* variants = maps->androidMapsParent.get();
    ASSERT_EQ(variants->ChildCount(), CookieYard::kMapVariants);
    int shown = 0;
    for (int i = 0; i < variants->ChildCount(); ++i) shown += variants->ChildObject(i)->activeSelf();
    EXPECT_EQ(shown, 1);
}

TEST(CookieScene, PlayStartsTheContestants80SecondsAndNobodyIsATargetAtFirst) {
    CookieRun run;
    EXPECT_TRUE(run.records.ticks.empty()) << "no countdown before play";
    run.StartPlay();
    // Ticks fall at about 0, 1 and 2 s; the extra 0.05 s gets past the third and stays well short
    // of the fourth, giving 80, 79, 78.
    run.RunFor(2.05);
    EXPECT_EQ(run.records.TicksOf(Team::Gamer), (std::vector<int>{80, 79, 78}));
    EXPECT_TRUE(run.controller->gamerTimerRunning());
    EXPECT_FALSE(run.controller->playerTimerRunning());
    EXPECT_TRUE(run.records.targets.empty()) << "the first cookie breaks after 4 s";
    EXPECT_EQ(run.controller->allAgents().size(), run.contestants.size());
}

// Both trackers draw a line from where they stand to the head, frame by frame, hidden the frame after it dies.
TEST(CookieScene, EveryTargetGetsALaserFromBothSidesUntilItDies) {
    CookieRun run;
    run.StartPlay();
    // The first failer breaks 4.2 to 5.8 s into play, so 8 s leaves room.
    ASSERT_TRUE(run.RunUntil([&] { return !run.records.targets.empty(); }, 8));
    Agent* target = run.records.targets.front().agent;
    ASSERT_EQ(run.lasers.size(), 2u);
    for (const eng::Ref<LaserTracker>& tracker : run.lasers) {
        // Checked in the very frame the target was recorded, before the half second below passes.
        EXPECT_TRUE(tracker->audioSource->isPlaying()) << "its sound as it comes on";
    }
    // The second failer breaks no sooner than 10.2 s into play, so after this wait there is still
    // just one laser.
    run.RunFor(0.5);
    for (const eng::Ref<LaserTracker>& tracker : run.lasers) {
        ASSERT_EQ(tracker->laserCount(), 1);
        eng::LineRenderer* line = tracker->laser(0);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->gameObject().activeInHierarchy());
        EXPECT_LT(glm::distance(line->GetPosition(0), tracker->transform().position()), 1e-4f);
        // Looser than the start point, because the head is read after the frame and may have moved
        // since the line was set.
        EXPECT_LT(glm::distance(line->GetPosition(1), target->GetAimPos()), 0.15f) << "on the head";
        EXPECT_GT(tracker->transform().position().y, 1.0f) << "from a guard's chest";
    }
    target->GetKilled();
    // The kill happens between frames; the trackers need this one to hide their lines.
    run.Step();
    for (const eng::Ref<LaserTracker>& tracker : run.lasers) {
        EXPECT_FALSE(tracker->laser(0)->gameObject().activeInHierarchy());
    }
    // At least 4.7 s have been played by now, so 10 more reach 14.7 s, past the 13.8 s by which
    // the second failer breaks.
    ASSERT_TRUE(run.RunUntil([&] { return run.records.targets.size() >= 2; }, 10));
    run.Step();
    for (const eng::Ref<LaserTracker>& tracker : run.lasers) {
        // The dead target's line stays in the list, only inactive, so the new target gets index 1
        // and the count is 2 with one target alive.
        ASSERT_EQ(tracker->laserCount(), 2) << "a line per target";
        EXPECT_TRUE(tracker->laser(1)->gameObject().activeInHierarchy());
    }
}

}  // namespace
}  // namespace vorn::test
