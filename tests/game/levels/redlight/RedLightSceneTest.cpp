// The red light, green light level as the soldier, played in the real scene: the doll's cycle, the targets it
// picks at red, the two countdowns, the finish line, winning, and the interstitial pacing.
#include "tests/game/levels/redlight/RedLightRun.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "game/characters/VornSoldier.h"
#include "game/core/Tags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace vorn::test {
namespace {

// One step of the test world, used as the tolerance for times, since events land on whole frames.
constexpr double kFrame = TestWorld::kFrame;

// The crowd stays where it stands: the tests that need many rounds must not see the field empty by itself.
void HoldCrowd(RedLightRun& run) {
    for (const eng::Ref<Gamer>& g : run.contestants) {
        // Speed zero keeps a contestant in place without stopping its agent, so isStopped still
        // shows what the game decided; TargetPicking reads it to tell runaways. Call this while
        // the whole crowd exists, as the refs aren't checked for null.
        if (eng::NavMeshAgent* nav = g->navAgent()) nav->SetSpeed(0);
    }
}

TEST(RedLightScene, BuildsTheLevelWithItsCrowdGuardsDollAndLine) {
    // Capture begins before the run is built, so errors logged by the load and the first frame
    // count as well.
    eng::Log::BeginCapture();
    RedLightRun run;
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
    ASSERT_NE(run.controller, nullptr);
    ASSERT_NE(run.doll, nullptr);
    EXPECT_EQ(static_cast<int>(run.controller->gamersList().size()), RedLightScene::kContestants);
    EXPECT_GE(RedLightScene::kContestants, 25);
    EXPECT_LE(RedLightScene::kContestants, 40);
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    EXPECT_EQ(static_cast<int>(scene.FindObjectsOfType<VornSoldier>().size()), RedLightScene::kGuards);
    // DollPos is static and shared by the whole crowd, so it has to match the doll of this very
    // scene.
    EXPECT_EQ(Gamer::DollPos.get(), run.doll->transform().position());
    eng::GameObject* line = scene.Find("GreenLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->layer(), eng::LayerMask::NameToLayer("IgnoreRaycast"));
    EXPECT_TRUE(line->CompareTag(Tags::GreenLine));
    EXPECT_EQ(run.controller->GetLevelKind(), LevelKind::Regular);
}

TEST(RedLightScene, TheFirstRedPicksTwoTargetsAndStartsThePlayersTime) {
    RedLightRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToRed(1));
    const double red = run.records.reds[0];
    const std::vector<Agent*> picked = run.records.TargetsAt(red);
    ASSERT_EQ(picked.size(), 2u);
    for (Agent* a : picked) EXPECT_TRUE(a->isTarget);
    // The controller and the doll each keep a list of the caught, and the two must agree on the
    // new targets.
    EXPECT_EQ(run.controller->catchList().size(), 2u);
    EXPECT_EQ(run.doll->catchList().size(), 2u);
    EXPECT_EQ(run.doll->laserCount(), 2);
    // 35 s with the default remote base on a first play, counting down once a second.
    run.world.RunFor(2.05);
    // The values expected are 35 at the red, 34 after one second and 33 after two; the extra 0.05
    // s lets the second tick land.
    const std::vector<int> ticks = run.PlayerTicksSince(red);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), 35);
    EXPECT_EQ(ticks.back(), 33);
    // Sorted when read backwards means that the time never rises between two ticks.
    EXPECT_TRUE(std::is_sorted(ticks.rbegin(), ticks.rend()));
    EXPECT_TRUE(run.controller->playerTimerRunning());
    EXPECT_FALSE(run.controller->gamerTimerRunning());
}

TEST(RedLightScene, ARedWithNoPickableContestantPicksNobodyAndTheDollGoesOn) {
    RedLightRun run;
    run.StartPlay();
    // Waiting for the green puts the removal inside the running phase, so the doll meets an empty
    // field when it next turns.
    ASSERT_TRUE(run.RunToGreen(1));
    // The whole crowd is taken off the field before the doll turns.
    for (const eng::Ref<Gamer>& g : run.contestants) eng::Destroy(&g->gameObject());
    ASSERT_TRUE(run.RunToRed(1));
    const double red = run.records.reds[0];
    EXPECT_TRUE(run.records.TargetsAt(red).empty());
    EXPECT_TRUE(run.doll->catchList().empty());
    // The first entry belongs to the opening round, so the second one marks the end of the red
    // with nobody caught.
    ASSERT_TRUE(run.world.RunUntil([&] { return run.records.phases.size() >= 2; }, 10));
    // Red settles (0.2 s), the head's servo sounds (its length + 0.2 s), then the 1.5 s pause of a clear field.
    const double expected = Doll::kRedSettleSeconds + run.doll->mechanicSound->length() +
                            Doll_Android::kKillSoundDelay + Doll::kClearedSeconds;
    EXPECT_EQ(run.records.phases[1], 1);
    // Each of the waits in a row ends on a whole frame, so the rounding can add up to a few
    // frames.
    EXPECT_NEAR(run.records.phaseTimes[1] - red, expected, 3 * kFrame);
    EXPECT_TRUE(run.RunToGreen(2, 10)) << "the next round begins";
}

struct CrossingCase {
    const char* name;
    bool target;
};

class LineCrossing : public testing::TestWithParam<CrossingCase> {};

// A target that reaches the line is still a target: only innocents finish.
TEST_P(LineCrossing, OnlyAContestantThatIsNoTargetFinishes) {
    RedLightRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToRed(1));
    Gamer* gamer = nullptr;
    if (GetParam().target) {
        // The cast holds because the agents picked at a red are contestants.
        gamer = static_cast<Gamer*>(run.records.TargetsAt(run.records.reds[0]).front());
    } else {
        for (Gamer* g : run.Living()) {
            // The loop doesn't stop at a match, so the last living contestant who is no target is
            // used.
            if (!g->isTarget) gamer = g;
        }
    }
    ASSERT_NE(gamer, nullptr);
    RedLightRun::PutOnTheLine(*gamer);
    // A few frames give the physics time to report the overlap with the finish trigger.
    run.world.Step(3);
    // Checked in both cases: otherwise the target case would also pass if the contestant had
    // simply missed the trigger.
    EXPECT_NE(std::find(run.records.lineCrossings.begin(), run.records.lineCrossings.end(), gamer),
              run.records.lineCrossings.end())
        << "the finish trigger saw it";
    const bool finished = !GetParam().target;
    EXPECT_EQ(gamer->isCompleted, finished);
    EXPECT_EQ(std::count(run.records.wins.begin(), run.records.wins.end(), gamer), finished ? 1 : 0);
    const auto& field = run.controller->gamersList();
    // Finishing takes a contestant off the field list, while a target stays on it.
    EXPECT_EQ(std::find(field.begin(), field.end(), gamer) == field.end(), finished);
    if (GetParam().target) {
        const auto& caught = run.controller->catchList();
        EXPECT_NE(std::find(caught.begin(), caught.end(), gamer), caught.end()) << "it must still be shot";
    }
}

INSTANTIATE_TEST_SUITE_P(RedLightScene, LineCrossing,
                         testing::Values(CrossingCase{"Target", true}, CrossingCase{"Innocent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RedLightScene, TheLastCaughtDeathStopsThePlayersTimeAndTheNextRedResetsIt) {
    RedLightRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToRed(1));
    run.world.RunFor(3.05);  // 35 .. 32
    run.KillCaught();
    // No step lies between the shots and this check, so the timer has to stop within the last
    // death's own call, not on the next frame.
    EXPECT_FALSE(run.controller->playerTimerRunning());
    EXPECT_EQ(run.controller->playerTime, 32);
    const size_t tickCount = run.records.ticks.size();
    // Longer than one second, so a timer still running would have ticked at least once.
    run.world.RunFor(1.2);  // before green: the timer must not tick on its own
    EXPECT_EQ(run.records.ticks.size(), tickCount);
    EXPECT_EQ(run.controller->playerTime, 32);

    // The second red must start from the full 35 again, not go on from the 32 left over.
    ASSERT_TRUE(run.RunToRed(2));
    const std::vector<int> ticks = run.PlayerTicksSince(run.records.reds[1]);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), 35) << "the player gets the whole time again";
    EXPECT_TRUE(run.controller->playerTimerRunning());
    run.world.RunFor(2.05);
    // Two ticks bring 35 down to 33; the range leaves room for two more.
    EXPECT_GE(run.controller->playerTime, 31);
    EXPECT_LE(run.controller->playerTime, 33);
}

TEST(RedLightScene, TheAnalyticsHearTheTimeLeftWhenTheLastTargetFalls) {
    RedLightRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToRed(1));
    // Five ticks take 35 down to 30, the value the event should carry.
    run.world.RunFor(5.05);
    run.KillCaught();
    const std::vector<sdk::DesignEvent> events = run.sdk.DesignEvents();
    const sdk::DesignEvent expected{Controller::kTimeRemainedEvent, 30};
    const auto remained = std::count(events.begin(), events.end(), expected);
    // Two targets fall, but the event is sent once, with the last of them.
    EXPECT_EQ(remained, 1);
}

// One setup with the bounds it must keep at every red, and whether a runaway may be seen at all.
// The first play expects none even with running switched on, so the flag alone isn't enough.
struct PickingCase {
    const char* name;
    int completeCount;
    bool playersRun;
    int minPerRed, maxPerRed;
    bool someRun;
};

class TargetPicking : public testing::TestWithParam<PickingCase> {};

// Over five rounds in which every target is shot a second after red. Everyone stands still from just before
// red, so a target on the move then has been told to run away.
TEST_P(TargetPicking, TargetsPerRedAndRunaways) {
    const PickingCase& c = GetParam();
    // The seed is fixed, so the picks and the runaways come out the same on each run.
    RedLightRun run({.seed = 3, .completeCount = c.completeCount,
                     .remote = {{"B_PLAYERS_RUN", c.playersRun ? "true" : "false"}}});
    HoldCrowd(run);
    run.StartPlay();
    int runaways = 0;
    for (int red = 1; red <= 5; ++red) {
        ASSERT_TRUE(run.RunToRed(red));
        // The world has just stopped at the newest red, so the last entry is the one for this
        // round.
        const std::vector<Agent*> picked = run.records.TargetsAt(run.records.reds.back());
        EXPECT_GE(static_cast<int>(picked.size()), c.minPerRed) << "red " << red;
        EXPECT_LE(static_cast<int>(picked.size()), c.maxPerRed) << "red " << red;
        // The picked contestants get a second to start running before they are looked at and shot.
        run.world.RunFor(1);
        // Adds one for each target whose agent is moving. It has to come before the kills, while
        // the agents still act on their orders.
        for (Agent* a : picked) runaways += !static_cast<Gamer*>(a)->navAgent()->isStopped();
        run.KillCaught();
    }
    // The total depends on chance, so the test asks just whether anyone ran.
    EXPECT_EQ(runaways > 0, c.someRun) << runaways << " ran";
}

INSTANTIATE_TEST_SUITE_P(
    RedLightScene, TargetPicking,
    testing::Values(PickingCase{"FirstPlay", 0, true, 2, 2, false},
                    PickingCase{"ManyWinsNoRunning", 40, false, 2, 4, false},
                    PickingCase{"ManyWinsRunning", 40, true, 2, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RedLightScene, EveryoneFinishingDuringGreenWinsAtOnce) {
    RedLightRun run;
    run.StartPlay();
    ASSERT_TRUE(run.RunToGreen(1));
    // The crowd is moved a second into the green, well before the doll turns.
    run.world.RunFor(1);
    for (Gamer* g : run.Living()) RedLightRun::PutOnTheLine(*g);
    // The short limit is the point: the win has to follow the crossings directly and not wait for
    // a red.
    ASSERT_TRUE(run.world.RunUntil([&] { return run.Completed(); }, 0.5));
    EXPECT_EQ(run.records.completions, (std::vector<LevelCompleteInfo>{{true, false}}));
    EXPECT_TRUE(run.records.reds.empty()) << "won during the first green";
    // The run started from 0, so the win itself must have raised the stored count.
    EXPECT_EQ(Controller::CompleteCount(), 1);
    ASSERT_EQ(run.records.timeRemained.size(), 1u);
    // The player's countdown starts at a red, and none has come, so the full 35 s are reported as
    // left.
    EXPECT_EQ(run.records.timeRemained[0], 35);
    // A few more seconds show that the doll makes no further turn and that the win isn't reported
    // twice.
    run.world.RunFor(3);
    EXPECT_TRUE(run.records.reds.empty()) << "the doll stopped";
    EXPECT_EQ(run.records.completions.size(), 1u);
}

TEST(RedLightScene, AnInterstitialIsAskedFor0_2sAfterThe4th7thAnd10thRed) {
    RedLightRun run;
    HoldCrowd(run);
    run.StartPlay();
    // Eleven reds reach one past the last expected request, so an extra one in between or right
    // after would show up in the count.
    for (int red = 1; red <= 11; ++red) {
        ASSERT_TRUE(run.RunToRed(red)) << red;
        // Longer than the 0.2 s delay, so the request comes while the targets are still alive.
        run.world.RunFor(0.5);
        run.KillCaught();
    }
    ASSERT_EQ(run.records.interstitials.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The list counts from 0, so indices 3, 6 and 9 are the 4th, 7th and 10th red.
        const double red = run.records.reds[static_cast<size_t>(3 + 3 * i)];
        EXPECT_NEAR(run.records.interstitials[static_cast<size_t>(i)] - red, Controller::kInterstitialDelay, kFrame)
            << "after red " << 4 + 3 * i;
    }
}

// Remote values for the pacing and the number of requests they should give by the end of the test.
struct PacingCase {
    const char* name;
    std::vector<sdk::RemoteConfigService::Override> remote;
    int expected;  // in six rounds
};

class InterstitialPacing : public testing::TestWithParam<PacingCase> {};

TEST_P(InterstitialPacing, FollowsTheRemotePace) {
    RedLightRun run({.seed = 1, .completeCount = 0, .remote = GetParam().remote});
    HoldCrowd(run);
    run.StartPlay();
    // Each round is cleared half a second after its red, so the doll goes on and all six reds come
    // round.
    for (int red = 1; red <= 6; ++red) {
        ASSERT_TRUE(run.RunToRed(red));
        run.world.RunFor(0.5);
        run.KillCaught();
    }
    run.world.RunFor(4);  // past the 7th before-green announcement
    // The total is read after the extra wait, so requests tied to the announcement before a green
    // are counted along with those tied to a red.
    EXPECT_EQ(static_cast<int>(run.records.interstitials.size()), GetParam().expected);
}

// With a gap and a pace of 1, the first of the six reds is passed over and the other five ask.
// Before green, a pace of 2 with no gap takes every second of seven announcements, the first
// included, which makes four. A pace of zero or below turns the requests off.
INSTANTIATE_TEST_SUITE_P(
    RedLightScene, InterstitialPacing,
    testing::Values(PacingCase{"EveryRedAfterTheFirst", {{"I_IS_PHASE_GAP", "1"}, {"I_SHOW_IS_PHASE", "1"}}, 5},
                    PacingCase{"ZeroPaceMeansNone", {{"I_IS_PHASE_GAP", "0"}, {"I_SHOW_IS_PHASE", "0"}}, 0},
                    PacingCase{"NegativePaceMeansNone", {{"I_IS_PHASE_GAP", "0"}, {"I_SHOW_IS_PHASE", "-2"}}, 0},
                    PacingCase{"BeforeGreenInstead",
                               {{"B_SHOW_IS_BEFORE_RED", "false"}, {"I_IS_PHASE_GAP", "0"}, {"I_SHOW_IS_PHASE", "2"}},
                               4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// A player who shoots well: the first target about 2.5 s after red, then one every 1.5 s. The level is meant to
// last 45 to 120 s for such a player, and most of the crowd to make it over the line.
class GoodShooter : public testing::TestWithParam<uint32_t> {};

// Plays the level as a loop that looks at the catch list after each frame and fires when the next
// shot is due. Each seed gives a different course of play, so the bounds must hold for all of
// them.
TEST_P(GoodShooter, WinsInAboutAMinuteWithMostOfTheCrowdOverTheLine) {
    RedLightRun run({.seed = GetParam(), .completeCount = 0, .remote = {}});
    run.StartPlay();
    const double start = eng::Time::time();
    double nextShot = 0;
    // The limit lies well above the 120 s allowed, so a level that never ends fails the test
    // instead of hanging it.
    while (!run.Completed() && eng::Time::time() - start < 200) {
        run.world.Step();
        const auto& caught = run.controller->catchList();
        if (caught.empty()) {
            // Pushed ahead on each frame with nobody caught, so the 2.5 s run from the last empty
            // frame. With a red at 20 s, the shots fall at about 22.5 s, 24 s and so on.
            nextShot = eng::Time::time() + 2.5;
            continue;
        }
        if (eng::Time::time() < nextShot) continue;
        // One target per shot, taken from the front of the list. The pause before the next shot
        // follows even if that target was already dead.
        if (Agent* a = caught.front().get(); a != nullptr && !a->isDeath()) a->GetKilled();
        nextShot = eng::Time::time() + 1.5;
    }
    ASSERT_TRUE(run.Completed());
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    const double seconds = run.records.completionTimes.front() - start;
    EXPECT_GE(seconds, 45) << run.records.reds.size() << " reds";
    EXPECT_LE(seconds, 120) << run.records.reds.size() << " reds";
    // More than half the crowd has to finish: with 25 contestants the division gives 12, so at
    // least 13.
    EXPECT_GT(static_cast<int>(run.records.wins.size()), RedLightScene::kContestants / 2);
}

INSTANTIATE_TEST_SUITE_P(RedLightScene, GoodShooter, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace vorn::test
