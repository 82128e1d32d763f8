// The real tutorial scene: who gets caught and when, the hints over real aiming and shooting, a level that
// cannot be lost, and the reward screen leading from a first launch into the first regular level.
#include "tests/game/levels/tutorial/TutorialPlay.h"

#include "content/scenes/tutorial/TutorialHints.h"
#include "content/scenes/tutorial/TutorialRewardScreen.h"
#include "engine/prefs/Prefs.h"
#include "game/characters/VornSoldier.h"
#include "game/core/Games.h"
#include "game/ui/wallet/CoinManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorn::test {
namespace {

int Count(const std::vector<std::string>& sequence, const std::string& what) {
    return static_cast<int>(std::count(sequence.begin(), sequence.end(), what));
}

TEST(TutorialScene, TwoContestantsAreCaughtAtTheFirstRedLightWithNoGuardOrTimer) {
    TutorialPlay play;
    ASSERT_TRUE(play.OpenTutorial());
    EXPECT_TRUE(play.scene().FindObjectsOfType<VornSoldier>(true).empty()) << "no guard watches the player";
    EXPECT_GE(play.Contestants().size(), 4u);
    EXPECT_FALSE(play.Shown(TutorialHints::kDragHintName));

    ASSERT_TRUE(play.WaitForTargets(2));
    EXPECT_EQ(play.records.redLights, 1);
    EXPECT_TRUE(play.Shown(TutorialHints::kDragHintName));
    // Aiming comes on with the first target; the second joins the hunt without a call of its own.
    const auto& seq = play.records.sequence;
    const auto second = std::find(std::find(seq.begin(), seq.end(), "target") + 1, seq.end(), "target");
    ASSERT_NE(second, seq.end());
    EXPECT_GE(Count({seq.begin(), second}, "active"), 1);
    EXPECT_EQ(Count({second, seq.end()}, "active"), 0);

    // Nobody else is ever caught, however long the player waits, and no clock runs.
    play.world.RunFor(20);
    EXPECT_EQ(play.records.targets.size(), 2u);
    EXPECT_EQ(play.records.timerTicks, 0);
    EXPECT_TRUE(play.records.completed.empty());
}

TEST(TutorialScene, RealShotsFollowTheHintsAndTheSecondKillEndsTheLevel) {
    TutorialPlay play;
    ASSERT_TRUE(play.OpenTutorial());
    ASSERT_TRUE(play.WaitForTargets(2));
    play.world.RunFor(0.5);
    Agent* first = play.records.targets[0];
    Agent* second = play.records.targets[1];

    play.Press(TutorialPlay::Centre());
    EXPECT_TRUE(play.Shown(TutorialHints::kReleaseHintName));
    EXPECT_FALSE(play.Shown(TutorialHints::kDragHintName));
    ASSERT_TRUE(play.DragOnto(*first));
    play.Release();
    // A headshot flies in slowed time before it lands; a body shot kills at once.
    ASSERT_TRUE(play.world.RunUntil([&] { return first->isDeath(); }, 20));
    EXPECT_FALSE(play.Shown(TutorialHints::kReleaseHintName)) << "the kill takes the release hint down";
    EXPECT_EQ(play.records.praises, 1);
    EXPECT_TRUE(play.records.completed.empty()) << "one target is still standing";
    // Once the scope comes down after the shot the drag hint is back for the second target.
    EXPECT_TRUE(play.world.RunUntil([&] { return play.Shown(TutorialHints::kDragHintName); }, 5));
    play.world.RunFor(0.5);
    ASSERT_TRUE(play.Shoot(*second));
    ASSERT_TRUE(play.world.RunUntil([&] { return second->isDeath(); }, 20));
    EXPECT_EQ(play.records.praises, 2);
    ASSERT_EQ(play.records.completed.size(), 1u);
    EXPECT_TRUE(play.records.completed[0].isSuccess);
    EXPECT_EQ(play.records.playerInDanger, 0);
    EXPECT_EQ(eng::Prefs::GetInt(GameManager_Tutorial::kCompletedKey, 0), 1);
}

TEST(TutorialScene, ShootingAnInnocentCannotLoseIt) {
    TutorialPlay play;
    ASSERT_TRUE(play.OpenTutorial());
    ASSERT_TRUE(play.WaitForTargets(2));
    Gamer* innocent = nullptr;
    for (Gamer* g : play.Contestants()) {
        if (!g->isTarget && !g->isDeath() && !g->isCompleted) innocent = g;
    }
    ASSERT_NE(innocent, nullptr);
    innocent->GetKilled();
    EXPECT_EQ(play.records.playerInDanger, 1);
    EXPECT_EQ(play.records.praises, 1) << "every death is praised";
    play.world.RunFor(10);
    EXPECT_EQ(play.records.playerDeaths, 0);
    EXPECT_TRUE(play.records.completed.empty());

    for (Agent* target : play.records.targets) target->GetKilled();
    ASSERT_EQ(play.records.completed.size(), 1u);
    EXPECT_TRUE(play.records.completed[0].isSuccess);
}

TEST(TutorialFlow, AFirstLaunchPlaysTheTutorialThenItsRewardLeadsToTheFirstRegularLevel) {
    TutorialPlay play;
    ASSERT_TRUE(play.Launch());
    EXPECT_EQ(GameManager::CurrentLevelKind.get(), LevelKind::Tutorial);
    ASSERT_TRUE(play.WaitForTargets(2));
    const int before = CoinManager::CoinCount();
    for (Agent* target : play.records.targets) target->GetKilled();

    TutorialCompleteParent* reward = play.reward();
    ASSERT_NE(reward, nullptr);
    eng::GameObject& next = reward->nextButton->gameObject();
    ASSERT_TRUE(play.world.RunUntil([&] { return next.activeInHierarchy(); }, 5));
    const int paid = reward->coinDelta;
    EXPECT_EQ(paid % 5, 0);
    EXPECT_GE(paid, 250);
    EXPECT_LE(paid, 295);
    EXPECT_EQ(CoinManager::CoinCount(), before + paid) << "paid before the next button is pressed";
    play.world.RunFor(1);

    play.Click(next);
    const SceneIndex first = Games::SortedGamesList().front();
    ASSERT_TRUE(play.world.RunUntil([&] { return GameManager::currentGameScene.get() == first; }, 10));
    EXPECT_EQ(play.scene().buildIndex(), static_cast<int>(first));
    EXPECT_EQ(GameManager::RegularLevelId(), 1);
    EXPECT_EQ(CoinManager::CoinCount(), before + paid);
}

}  // namespace
}  // namespace vorn::test
