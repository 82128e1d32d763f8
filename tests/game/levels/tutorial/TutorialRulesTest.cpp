// The tutorial's rules on a bare field: when play starts, when the level completes, how the two gesture hints
// follow the player's aiming and reloading, and what the reward screen pays and when.
#include "tests/game/levels/tutorial/TutorialRig.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ui/wallet/CoinManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace vorn::test {
namespace {

// Exercises the tutorial's controller, gesture hints and reward screen through a TutorialRig,
// which supplies the world and the records the tests read back. Controller tests act on
// contestants, whose BecomeTarget and Death calls lead up to completion, while the hint and reward
// tests mostly fire EventManager events through small helpers such as Target and Complete.
// PlayReward drives the reward tests that need the whole sequence: it completes the level, steps
// through six seconds and returns when each part appeared. Every test, table row and seed builds
// its own rig, so none starts with the hunt or screen of another.
TEST(TutorialController, StartsPlayItselfASecondAfterTheSceneBegins) {
    TutorialRig rig;
    rig.world.Step();
    EXPECT_EQ(rig.records.sniperCamera, std::vector<float>{GameManager_Tutorial::kSniperFovRatio});
    EXPECT_EQ(rig.controller->GetLevelKind(), LevelKind::Tutorial);
    // The two waits bracket the one-second mark: one frame plus 0.9 s is still short of it, and
    // 0.2 s more passes it.
    rig.world.RunFor(0.9);
    EXPECT_EQ(rig.records.gameStarts, 0);
    rig.world.RunFor(0.2);
    EXPECT_EQ(rig.records.gameStarts, 1);
    rig.world.RunFor(3);
    EXPECT_EQ(rig.records.gameStarts, 1);
}

TEST(TutorialController, TwoTargetsTurnAimingOnOnceAndTheLevelEndsWithTheSecondDeath) {
    TutorialRig rig;
    Gamer& first = rig.SpawnContestant(-2);
    Gamer& second = rig.SpawnContestant(2);
    Gamer& bystander = rig.SpawnContestant(5);

    first.BecomeTarget();
    second.BecomeTarget();
    // One entry for two catches: the second target joins a hunt that is already on, and no false
    // has been sent either.
    EXPECT_EQ(rig.records.targetActive, std::vector<bool>{true});
    EXPECT_EQ(rig.controller->catchList().size(), 2u);

    first.Death();
    EXPECT_TRUE(rig.records.completed.empty());
    // HasKey rather than GetInt, so that a stored 0 would be noticed as well as a 1.
    EXPECT_FALSE(eng::Prefs::HasKey(GameManager_Tutorial::kCompletedKey));

    second.Death();
    ASSERT_EQ(rig.records.completed.size(), 1u);
    EXPECT_TRUE(rig.records.completed[0].isSuccess);
    EXPECT_FALSE(rig.records.completed[0].isProgressive);
    EXPECT_EQ(eng::Prefs::GetInt(GameManager_Tutorial::kCompletedKey, 0), 1);

    // A death after the end completes nothing again.
    bystander.Death();
    EXPECT_EQ(rig.records.completed.size(), 1u);
}

// Completion waits until no caught target is left alive; it does not count two deaths. Of the two
// targets caught first, one death leaves one, the third contestant makes it two again, the second
// death leaves one, and only the third death ends the level.
TEST(TutorialController, ATargetCaughtAfterTheFirstWasKilledStartsANewHunt) {
    TutorialRig rig;
    Gamer& first = rig.SpawnContestant(-2);
    Gamer& second = rig.SpawnContestant(2);
    Gamer& third = rig.SpawnContestant(4);
    first.BecomeTarget();
    second.BecomeTarget();
    first.Death();
    third.BecomeTarget();  // the list never emptied: still the same hunt
    EXPECT_EQ(rig.records.targetActive, std::vector<bool>{true});
    second.Death();
    EXPECT_TRUE(rig.records.completed.empty());
    third.Death();
    EXPECT_EQ(rig.records.completed.size(), 1u);
}

// The drag hint after a run of bus events, from a freshly built scene.
struct DragCase {
    const char* name;
    // Fired back to back with no frame between or after them, so the hint has to change inside the
    // event call itself.
    std::vector<std::function<void()>> events;
    bool shown;
};

void Target(bool s) { EventManager::Fire_onTargetActive(s); }
void Aim(bool s) { EventManager::Fire_onAim(s); }
void Reload(bool s) { EventManager::Fire_onReloadStatus(s); }
// Sends the completion event without a kill, so a test can reach the end of the level without
// running a hunt.
void Complete() { EventManager::Fire_onLevelCompleted({true, false}); }

// The rows pin down which event outranks which. Lowering the scope shows the hint only with a
// target and outside a reload, whereas the end of a reload shows it without asking whether a
// target is left. A new target shows it even in the middle of a reload, and after completion the
// end of a reload no longer brings it back.
TEST(TutorialHints, TheDragHintFollowsTargetsAimingAndReloads) {
    using F = std::function<void()>;
    const std::vector<DragCase> cases = {
        {"hidden when built", {}, false},
        {"a target shows it", {[] { Target(true); }}, true},
        {"no target left hides it", {[] { Target(true); }, [] { Target(false); }}, false},
        {"aiming hides it", {[] { Target(true); }, [] { Aim(true); }}, false},
        {"lowering the scope shows it", {[] { Target(true); }, [] { Aim(true); }, [] { Aim(false); }}, true},
        {"aiming without a target changes nothing", {[] { Aim(false); }}, false},
        {"a reload hides it", {[] { Target(true); }, [] { Reload(true); }}, false},
        {"aim events are ignored while reloading", {[] { Target(true); }, [] { Reload(true); }, [] { Aim(false); }},
         false},
        {"the end of a reload shows it", {[] { Target(true); }, [] { Reload(true); }, [] { Reload(false); }}, true},
        {"the end of a reload shows it with no target",
         {[] { Target(true); }, [] { Reload(true); }, [] { Target(false); }, [] { Reload(false); }}, true},
        {"a target during a reload shows it at once",
         {[] { Reload(true); }, [] { Target(true); }}, true},
        {"canFire hides it", {[] { Target(true); }, F(EventManager::Fire_canFire)}, false},
        {"reloads after the end are ignored",
         {[] { Target(true); }, [] { Reload(true); }, Complete, [] { Reload(false); }}, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialRig rig;
        rig.world.Step();
        for (const auto& fire : c.events) fire();
        EXPECT_EQ(rig.DragHintShown(), c.shown);
    }
}

TEST(TutorialHints, TheReleaseHintShowsWhileAimingAndEveryDeathIsPraised) {
    TutorialRig rig;
    Gamer& target = rig.SpawnContestant(-2);
    Gamer& innocent = rig.SpawnContestant(2);
    Gamer& last = rig.SpawnContestant(4);
    EXPECT_FALSE(rig.ReleaseHintShown());
    target.BecomeTarget();
    // A second target keeps the hunt open when the first one dies; with a single target that death
    // would already complete the level.
    last.BecomeTarget();

    Aim(true);
    EXPECT_TRUE(rig.ReleaseHintShown());
    EXPECT_FALSE(rig.DragHintShown());
    target.Death();
    EXPECT_FALSE(rig.ReleaseHintShown()) << "the first kill takes it down although the scope is still up";
    EXPECT_EQ(rig.records.praises, 1);

    Aim(false);
    EXPECT_FALSE(rig.ReleaseHintShown());
    innocent.Death();
    EXPECT_EQ(rig.records.praises, 2) << "any contestant's death is praised";
    Aim(true);
    last.Death();
    EXPECT_EQ(rig.records.praises, 3);
    EXPECT_FALSE(rig.ReleaseHintShown());
}

// ---- the reward screen ----

struct RewardSteps {
    // Seconds since completion; -1 means not seen yet, which no real time can equal because the
    // clock starts at 0.
    double background = -1, success = -1, coins = -1, credited = -1, countUp = -1, next = -1;
    int coinsAtNext = 0;
};

// An empty reference counts as not shown, and a part that is on under a hidden parent does too.
bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }

// Completes the level in a fresh rig and notes, frame by frame, when each part of the screen appears.
RewardSteps PlayReward(TutorialRig& rig) {
    RewardSteps steps;
    double t = 0;
    // Runs inside Step, before t is advanced, so a payment is stamped one frame earlier than a
    // part first seen after that same frame. Each further change overwrites the time, which leaves
    // the last one.
    const uint64_t token = EventManager::onCoinChanged.Add([&](int, int) { steps.credited = t; });
    rig.world.Step();
    Complete();
    TutorialCompleteParent& screen = *rig.reward;
    eng::GameObject& next = screen.nextButton->gameObject();
    // Keeps the first frame in which the part is seen; hiding it later does not alter the time.
    const auto note = [&](double& at, bool now) {
        if (at < 0 && now) at = t;
    };
    // Runs the full six seconds even after the button appears at about 3.3 s, so a late coin
    // change would still be recorded.
    while (t < 6) {
        rig.world.Step();
        t += TestWorld::kFrame;
        note(steps.background, Shown(screen.background));
        note(steps.success, Shown(screen.successParent));
        note(steps.coins, Shown(screen.coinEarningsArea));
        note(steps.countUp, !rig.records.earningsAnimated.empty());
        // Written out instead of using note, because the balance has to be read in the very frame
        // the button appears.
        if (steps.next < 0 && next.activeInHierarchy()) {
            steps.next = t;
            steps.coinsAtNext = CoinManager::CoinCount();
        }
    }
    // The callback holds references to the locals t and steps, so it must leave the bus before
    // this function returns.
    EventManager::onCoinChanged.Remove(token);
    return steps;
}

TEST(TutorialReward, TheScreenBuildsUpInStepsAndPaysBeforeTheNextButtonShows) {
    TutorialRig rig;
    eng::Prefs::SetInt(CoinManager::kCoinCountKey, 40);
    EXPECT_FALSE(rig.reward->gameObject().activeSelf());
    const RewardSteps steps = PlayReward(rig);

    EXPECT_TRUE(rig.reward->gameObject().activeInHierarchy());
    EXPECT_FALSE(rig.hints->activeSelf()) << "the in-level hints give way to the screen";
    EXPECT_GT(steps.background, 0.7);
    EXPECT_GT(steps.success, steps.background);
    EXPECT_GT(steps.coins, steps.success);
    // Greater or equal is enough, since a payment in the same frame is stamped one frame earlier.
    // As credited holds the last change, this also shows that the wallet stays untouched once the
    // coin area is up.
    EXPECT_GE(steps.coins, steps.credited);
    EXPECT_GT(steps.credited, 0);
    EXPECT_GT(steps.countUp, steps.coins);
    EXPECT_GT(steps.next, steps.countUp);
    EXPECT_NEAR(steps.next, 3.3, 0.1);

    const int paid = rig.reward->coinDelta;
    EXPECT_EQ(steps.coinsAtNext, 40 + paid) << "the coins are in the wallet before the button can be pressed";
    EXPECT_EQ(rig.records.earningsAnimated, std::vector<int>{paid});
}

TEST(TutorialReward, TheRewardIsAMultipleOfFiveFrom250To295) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        TutorialRig rig(seed);
        // Measured as a difference, so the result does not depend on the balance the rig starts
        // with.
        const int before = CoinManager::CoinCount();
        PlayReward(rig);
        const int paid = rig.reward->coinDelta;
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(paid % 5, 0);
        EXPECT_GE(paid, 250);
        EXPECT_LE(paid, 295);
        EXPECT_EQ(CoinManager::CoinCount() - before, paid);
        seen.insert(paid);
    }
    // The range allows ten amounts, 250, 255 and so on to 295; forty seeds must reach at least
    // half of them.
    EXPECT_GE(seen.size(), 5u) << "the amount is drawn, not fixed";
}

TEST(TutorialReward, NextReportsTheCoinsAndAsksForTheNextLevelOnce) {
    TutorialRig rig;
    std::vector<int> collected;
    int nextLevels = 0;
    const eng::Subscription collecting =
        TutorialCompleteParent::Register_AfterCollectedLevelReward([&](int coins) { collected.push_back(coins); });
    const eng::Subscription nextLevel = EventManager::Register_onNextLevel([&] { ++nextLevels; });
    PlayReward(rig);
    rig.reward->OnNext();
    // A second press must neither report the coins again nor skip a level.
    rig.reward->OnNext();
    EXPECT_EQ(collected, std::vector<int>{rig.reward->coinDelta});
    EXPECT_EQ(nextLevels, 1);
}

TEST(TutorialReward, OnlyTheFirstCompletionOpensTheScreen) {
    TutorialRig rig;
    const int before = CoinManager::CoinCount();
    rig.world.Step();
    Complete();
    // The second completion arrives while the first screen is still building up. A sequence
    // restarted here would reach its button about 3.3 s later, at 4.3 s, so the 4 s wait below is
    // long enough to expose a second count-up or payment.
    rig.world.RunFor(1);
    Complete();
    rig.world.RunFor(4);
    EXPECT_EQ(rig.records.earningsAnimated.size(), 1u);
    EXPECT_EQ(CoinManager::CoinCount() - before, rig.reward->coinDelta);
}

}  // namespace
}  // namespace vorn::test
