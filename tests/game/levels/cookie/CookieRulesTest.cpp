// The sugar cookie's rules played in the real scene: who breaks the cookie and when, the finishers, winning
// before the time, the time end with and without targets left (and the player's 15 s after it), the interstitial
// pacing, and the loss that only the player's own shot brings.
#include "tests/game/levels/cookie/CookieRun.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Outline.h"
#include "game/core/AnimParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace vorn::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;
// A routine's wait ends on the first frame at or after its time, and the reveal follows two waits.
constexpr double kSlack = 2 * kFrame + 1e-6;

bool Red(const Gamer& g) {
    const eng::Outline* o = g.outline();
    return o != nullptr && o->enabled() && o->OutlineColor().r > 0.9f && o->OutlineColor().g < 0.1f;
}
bool Green(const Gamer& g) {
    const eng::Outline* o = g.outline();
    return o != nullptr && o->enabled() && o->OutlineColor().g > 0.9f && o->OutlineColor().r < 0.1f;
}
bool Listed(const std::vector<eng::Ref<Agent>>& list, const Agent* a) {
    return std::count(list.begin(), list.end(), a) == 1;
}

// Every target shot `delay` seconds after it is revealed.
void ShootEachAfter(CookieRun& run, double delay) {
    for (const CookieRecords::Timed& t : run.records.targets) {
        if (!t.agent->isDeath() && eng::Time::time() - t.at >= delay) t.agent->GetKilled();
    }
}

struct FailerCase {
    int rows, perRow;
    int failers;
};

class FailerCount : public testing::TestWithParam<FailerCase> {};

// n * 3 / 4 contestants get the phases 0, 1, 2, ... once each; the others never fail.
TEST_P(FailerCount, ThreeInFourGetADistinctPhase) {
    const FailerCase& c = GetParam();
    CookieRun run({.seed = 4, .rows = c.rows, .perRow = c.perRow, .remote = {}});
    ASSERT_EQ(static_cast<int>(run.contestants.size()), c.rows * c.perRow);
    std::multiset<int> phases;
    for (const eng::Ref<Gamer>& g : run.contestants) phases.insert(g->failPhase);
    EXPECT_EQ(static_cast<int>(phases.count(-1)), c.rows * c.perRow - c.failers);
    for (int k = 0; k < c.failers; ++k) EXPECT_EQ(phases.count(k), 1u) << "phase " << k;
}

INSTANTIATE_TEST_SUITE_P(CookieRules, FailerCount,
                         testing::Values(FailerCase{1, 1, 0}, FailerCase{1, 3, 2}, FailerCase{1, 4, 3},
                                         FailerCase{2, 3, 4}, FailerCase{3, 4, 9}, FailerCase{4, 4, 12}),
                         [](const auto& info) {
                             return std::to_string(info.param.rows * info.param.perRow) + "Contestants";
                         });

class FourContestants : public testing::TestWithParam<uint32_t> {};

// Failer k breaks U(4, 5) + U(6, 8) k seconds after it starts carving, which is 0.2 to 0.8 s after play starts;
// the one left finishes between 10 s and the contestants' whole time, dances and is safe.
TEST_P(FourContestants, ThreeFailOneByOneAndTheFourthFinishes) {
    CookieRun run({.seed = GetParam(), .rows = 1, .perRow = 4, .remote = {}});
    ASSERT_EQ(run.Failers().size(), 3u);
    run.StartPlay();
    ASSERT_TRUE(run.RunUntil([&] { return run.records.targets.size() >= 3; }, 25));
    const double lo[] = {4.2, 10.2, 16.2}, hi[] = {5.8, 13.8, 21.8};
    for (int k = 0; k < 3; ++k) {
        const CookieRecords::Timed& t = run.records.targets[static_cast<size_t>(k)];
        auto* gamer = static_cast<Gamer*>(t.agent);
        EXPECT_EQ(gamer->failPhase, k);
        EXPECT_GE(run.Since(t.at), lo[k]) << "failer " << k;
        EXPECT_LE(run.Since(t.at), hi[k] + kSlack) << "failer " << k;
        EXPECT_TRUE(gamer->isTarget);
        EXPECT_TRUE(Red(*gamer));
        EXPECT_EQ(std::count(run.records.targetActive.begin(), run.records.targetActive.end(), t.at), 1)
            << "the scope may open on it";
        const bool crying = gamer->animator()->IsInState(AnimParameters::Cry);
        const bool running = !gamer->navAgent()->isStopped() && gamer->animator()->IsInState(AnimParameters::Run);
        EXPECT_NE(crying, running) << "it cries where it sits or it runs";
        EXPECT_TRUE(Listed(run.controller->targetList(), gamer));
    }
    EXPECT_EQ(run.records.targets.size(), 3u);
    run.KillTargets();
    ASSERT_TRUE(run.RunUntil([&] { return !run.records.finishes.empty(); }, 70));
    auto* finisher = static_cast<Gamer*>(run.records.finishes.front().agent);
    EXPECT_EQ(finisher->failPhase, -1);
    EXPECT_GE(run.Since(run.records.finishes.front().at), 10.2);
    EXPECT_TRUE(finisher->animator()->IsInState(AnimParameters::Dance));
    EXPECT_TRUE(Green(*finisher));
    EXPECT_FALSE(finisher->isTarget);
    EXPECT_TRUE(run.controller->allAgents().empty());
}

INSTANTIATE_TEST_SUITE_P(CookieRules, FourContestants, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

struct EarlyWinCase {
    const char* name;
    uint32_t seed;
    bool lastIsAKill;  // the last target is left alive until everyone else has finished
};

class EarlyWin : public testing::TestWithParam<EarlyWinCase> {};

// Nobody left carving or marked: the level is won in that very frame, by a kill or by a finish.
TEST_P(EarlyWin, EveryFailerShotAndEveryOtherFinishedWinsBeforeTheTime) {
    const EarlyWinCase& c = GetParam();
    CookieRun run({.seed = c.seed, .rows = 2, .perRow = 2, .remote = {}});
    run.StartPlay();
    const size_t failers = run.Failers().size();
    const size_t others = run.contestants.size() - failers;
    while (!run.Completed() && eng::Time::time() - run.started < 85) {
        run.Step();
        for (const CookieRecords::Timed& t : run.records.targets) {
            const bool last = run.records.targets.size() == failers && t.agent == run.records.targets.back().agent;
            const bool hold = c.lastIsAKill && last && run.records.finishes.size() < others;
            if (!t.agent->isDeath() && !hold && eng::Time::time() - t.at >= 0.5) t.agent->GetKilled();
        }
    }
    ASSERT_TRUE(run.Completed());
    EXPECT_EQ(run.records.completions, (std::vector<LevelCompleteInfo>{{true, false}}));
    const double won = run.records.completionTimes.front();
    EXPECT_LT(run.Since(won), Controller::kGamerTime);
    EXPECT_TRUE(run.records.timerEnds.empty());
    EXPECT_TRUE(run.records.TicksOf(Team::Player).empty()) << "the player's time never started";
    ASSERT_EQ(run.records.finishes.size(), others);
    double lastKill = 0;
    for (const CookieRecords::Timed& d : run.records.deaths) lastKill = std::max(lastKill, d.at);
    const double lastFinish = run.records.finishes.back().at;
    EXPECT_EQ(won, c.lastIsAKill ? lastKill : lastFinish);
    if (c.lastIsAKill) {
        EXPECT_GE(lastKill, lastFinish);
    } else {
        EXPECT_GT(lastFinish, lastKill);
    }
    EXPECT_EQ(Controller::CompleteCount(), 1);
    run.RunFor(2);
    EXPECT_EQ(run.records.completions.size(), 1u);
    EXPECT_EQ(Controller::CompleteCount(), 1) << "counted once";
}

INSTANTIATE_TEST_SUITE_P(CookieRules, EarlyWin,
                         testing::Values(EarlyWinCase{"LastAFinish", 2, false}, EarlyWinCase{"LastAKill", 2, true},
                                         EarlyWinCase{"LastAKillAgain", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With nobody left who could become a target, the end of the contestants' time is a win there and then.
TEST(CookieRules, TheTimeEndingWithNoTargetWinsAtOnce) {
    CookieRun run;
    run.StartPlay();
    for (const eng::Ref<Gamer>& g : run.contestants) eng::Destroy(&g->gameObject());
    ASSERT_TRUE(run.RunToCompletion(Controller::kGamerTime + 2));
    ASSERT_EQ(run.records.timerEnds.size(), 1u);
    EXPECT_EQ(run.records.completionTimes.front(), run.records.timerEnds.front());
    EXPECT_NEAR(run.Since(run.records.timerEnds.front()), Controller::kGamerTime, 2 * kFrame);
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    EXPECT_TRUE(run.records.TicksOf(Team::Player).empty());
    const std::vector<int> gamer = run.records.TicksOf(Team::Gamer);
    ASSERT_EQ(gamer.size(), static_cast<size_t>(Controller::kGamerTime) + 1);
    EXPECT_EQ(gamer.front(), Controller::kGamerTime);
    EXPECT_EQ(gamer.back(), 0);
}

struct TimeEndCase {
    const char* name;
    bool shootThemAll;
};

class AfterTheTime : public testing::TestWithParam<TimeEndCase> {};

// Nobody is shot before the time runs out: then everyone still carving is a target beside those revealed, each
// listed once, and the player has 15 s. Kills now bring no interstitial.
TEST_P(AfterTheTime, EveryoneLeftIsATargetOnceAndThePlayerHas15Seconds) {
    // Sixteen seats: the last few failers are due about when the time runs out.
    CookieRun run({.seed = 3, .rows = 4, .perRow = 4, .remote = {{"I_IS_PHASE_GAP", "0"}, {"I_SHOW_IS_PHASE", "1"}}});
    run.StartPlay();
    ASSERT_TRUE(run.RunUntil([&] { return !run.records.timerEnds.empty(); }, Controller::kGamerTime + 2));
    run.Step();
    const size_t revealedBefore = run.records.targetActive.size();
    ASSERT_GT(revealedBefore, 0u);
    EXPECT_TRUE(run.controller->isTimerEnd());
    int living = 0;
    for (const eng::Ref<Gamer>& g : run.contestants) {
        if (g->isCompleted) {
            EXPECT_FALSE(g->isTarget);
            EXPECT_FALSE(Listed(run.controller->targetList(), g.get()));
            continue;
        }
        ++living;
        EXPECT_TRUE(g->isTarget);
        EXPECT_TRUE(Listed(run.controller->targetList(), g.get())) << "once, however it became a target";
        EXPECT_EQ(run.records.TimesTargeted(g.get()), 1);
    }
    EXPECT_EQ(static_cast<int>(run.controller->targetList().size()), living);
    EXPECT_GT(living, static_cast<int>(revealedBefore)) << "some were still carving";
    EXPECT_EQ(run.records.targetActive.size(), revealedBefore) << "no reveal after the time";
    const std::vector<int> player = run.records.TicksOf(Team::Player);
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(player.front(), Controller::kPlayerTime);

    if (GetParam().shootThemAll) {
        run.RunFor(5);
        run.KillTargets();
        ASSERT_TRUE(run.Completed());
        EXPECT_TRUE(run.records.completions.front().isSuccess);
        EXPECT_EQ(Controller::CompleteCount(), 1);
    } else {
        ASSERT_TRUE(run.RunToCompletion(Controller::kPlayerTime + 8)) << "the guards shoot the player";
        EXPECT_FALSE(run.records.completions.front().isSuccess);
        EXPECT_GE(run.Since(run.records.completionTimes.front()), Controller::kGamerTime + Controller::kPlayerTime);
        EXPECT_EQ(Controller::CompleteCount(), 0);
    }
    run.RunFor(2);
    EXPECT_TRUE(run.records.interstitials.empty()) << "no interstitial after the time end";
    EXPECT_EQ(run.controller->phaseCounter(), 0);
}

INSTANTIATE_TEST_SUITE_P(CookieRules, AfterTheTime,
                         testing::Values(TimeEndCase{"AllShot", true}, TimeEndCase{"NoneShot", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PacingCase {
    const char* name;
    std::vector<sdk::RemoteConfigService::Override> remote;
    std::vector<int> withAdvert;  // the kills (1-based) an interstitial follows
};

class InterstitialPacing : public testing::TestWithParam<PacingCase> {};

// Ten kills before the time: the scope closes a second after each paced kill, then the interstitial is asked for.
TEST_P(InterstitialPacing, FollowsTheKillsBeforeTheTimeEnd) {
    CookieRun run({.seed = 1, .rows = 4, .perRow = 4, .remote = GetParam().remote});  // twelve failers
    run.StartPlay();
    constexpr int kKills = 10;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            ShootEachAfter(run, 0.3);
            return run.records.deaths.size() >= kKills;
        },
        Controller::kGamerTime - 1));
    run.RunFor(1.5);
    const std::vector<int>& expected = GetParam().withAdvert;
    ASSERT_EQ(run.records.interstitials.size(), expected.size());
    ASSERT_EQ(run.records.scopeCloses.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const double kill = run.records.deaths[static_cast<size_t>(expected[i] - 1)].at;
        EXPECT_NEAR(run.records.interstitials[i] - kill, Controller::kInterstitialDelay, kFrame)
            << "kill " << expected[i];
        EXPECT_EQ(run.records.scopeCloses[i], run.records.interstitials[i]) << "the scope closes first";
    }
    EXPECT_EQ(run.controller->phaseCounter(), kKills);
}

INSTANTIATE_TEST_SUITE_P(
    CookieRules, InterstitialPacing,
    testing::Values(
        PacingCase{"Defaults4th7th10th", {}, {4, 7, 10}},
        PacingCase{"EveryKillAfterTheFirst",
                   {{"I_IS_PHASE_GAP", "1"}, {"I_SHOW_IS_PHASE", "1"}},
                   {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        PacingCase{"EverySecondFromTheFirst", {{"I_IS_PHASE_GAP", "0"}, {"I_SHOW_IS_PHASE", "2"}}, {1, 3, 5, 7, 9}},
        PacingCase{"ZeroPaceMeansNone", {{"I_IS_PHASE_GAP", "0"}, {"I_SHOW_IS_PHASE", "0"}}, {}},
        PacingCase{"NegativePaceMeansNone", {{"I_IS_PHASE_GAP", "0"}, {"I_SHOW_IS_PHASE", "-3"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the player's own shot at someone who is not a target loses the level.
TEST(CookieRules, ShootingAContestantStillCarvingLosesTheLevel) {
    CookieRun run;
    run.StartPlay();
    run.RunFor(2);
    const std::vector<Gamer*> carving = run.Carving();
    ASSERT_FALSE(carving.empty());
    carving.front()->GetKilled();
    EXPECT_EQ(run.records.playerBecameTarget, 1);
    ASSERT_TRUE(run.RunToCompletion(10)) << "the guards shoot the player";
    EXPECT_FALSE(run.records.completions.front().isSuccess);
    EXPECT_EQ(Controller::CompleteCount(), 0);
    run.RunFor(1);
    EXPECT_EQ(run.records.completions.size(), 1u);
}

struct RunAwayCase {
    const char* name;
    const char* playersRun;
    bool someRun;
};

class Runaways : public testing::TestWithParam<RunAwayCase> {};

// One in three revealed targets runs off when running away is on; otherwise it stays in its place.
TEST_P(Runaways, RunOnlyWhenRunningAwayIsOn) {
    CookieRun run({.seed = 6, .rows = 0, .perRow = 0, .remote = {{"B_PLAYERS_RUN", GetParam().playersRun}}});
    run.StartPlay();
    ASSERT_TRUE(run.RunUntil([&] { return run.records.targets.size() >= 9; }, Controller::kGamerTime));
    int ran = 0, cried = 0;
    for (const CookieRecords::Timed& t : run.records.targets) {
        auto* g = static_cast<Gamer*>(t.agent);
        const bool moving = !g->navAgent()->isStopped() && g->animator()->IsInState(AnimParameters::Run);
        ran += moving;
        cried += g->animator()->IsInState(AnimParameters::Cry);
        if (!moving) {
            const eng::Vec3 seat = g->transform().position();
            EXPECT_LT(std::abs(seat.x), CookieYard::kGuardX) << "still in the rows";
        }
    }
    EXPECT_GT(cried, 0);
    EXPECT_EQ(ran > 0, GetParam().someRun) << ran << " ran";
}

INSTANTIATE_TEST_SUITE_P(CookieRules, Runaways,
                         testing::Values(RunAwayCase{"On", "true", true}, RunAwayCase{"Off", "false", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// A player who shoots well: each target 2.5 s after the scope could first open on it, and one every 1.5 s while
// several wait. The level is meant to take such a player 45 to 120 s and be won.
class GoodShooter : public testing::TestWithParam<uint32_t> {};

TEST_P(GoodShooter, WinsInAMinuteAndAHalfOrSo) {
    CookieRun run({.seed = GetParam(), .rows = 0, .perRow = 0, .remote = {}});
    run.StartPlay();
    ASSERT_TRUE(run.PlayWell(2.5, 1.5, 200));
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    const double seconds = run.Since(run.records.completionTimes.front());
    EXPECT_GE(seconds, 45);
    EXPECT_LE(seconds, 120);
}

INSTANTIATE_TEST_SUITE_P(CookieRules, GoodShooter, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace vorn::test
