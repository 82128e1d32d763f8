// The tug of war's rules played in the real scene: the sway and the drift toward the winners on either side, the
// losing team going over the edge and hanging from its part of the rope, the rope shot that drops them all, a loser
// shot while it hangs, a second shot at a cut rope, the winners who must not die, and the count of wins.
#include "tests/game/levels/rope/RopeRun.h"

#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Outline.h"
#include "game/levels/rope/RopeParent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vorn::test {
namespace {

using L = RopeLayout;
constexpr double kFrame = TestWorld::kFrame;
// A routine's wait ends on the first frame at or after its time; three waits in a row.
constexpr double kSlack = 3 * kFrame + 1e-6;
// The hanging team is given this long to swing down into the gap before anything else happens to it.
constexpr double kHangSeconds = 3;

struct PullLog {
    double firstPull = -1;  // the first random pull: the teams take up the rope
    double drift = -1;      // the final aim toward the winners
    float smallestPull = 99, largestPull = 0;
};

// Watches the pull speed's aim from the start of play until the drift is set (or `timeout`).
PullLog WatchSway(RopeRun& run, double timeout) {
    PullLog log;
    float aim = 0;
    const auto drifting = [&] { return std::fabs(run.controller->aimBalanceMag) == RopeController::kDrift; };
    while (!drifting() && run.Since(eng::Time::time()) < timeout) {
        run.world.Step();
        const float now = run.controller->aimBalanceMag;
        if (now != aim && !drifting()) {
            if (log.firstPull < 0) log.firstPull = run.Since(eng::Time::time());
            log.smallestPull = std::min(log.smallestPull, std::fabs(now));
            log.largestPull = std::max(log.largestPull, std::fabs(now));
        }
        aim = now;
    }
    if (drifting()) log.drift = run.Since(eng::Time::time());
    return log;
}

class Sway : public testing::TestWithParam<uint32_t> {};

// One to two seconds of standing, the teams take up the rope and pull at random one way or the other at 1 to 2 m/s,
// once or twice, and three to six seconds in the drift toward the winners begins.
TEST_P(Sway, PullsAtRandomForThreeToSixSecondsThenDrifts) {
    RopeRun run({.seed = GetParam(), .winnerSide = std::nullopt, .sceneWins = 0});
    run.StartPlay();
    const PullLog log = WatchSway(run, 10);
    ASSERT_GE(log.firstPull, 0) << "no random pull before the drift";
    EXPECT_GE(log.firstPull, RopeController::kMinWait - kSlack);
    EXPECT_LE(log.firstPull, RopeController::kMaxWait + kSlack);
    EXPECT_GE(log.smallestPull, RopeController::kMinBalance);
    EXPECT_LE(log.largestPull, RopeController::kMaxBalance);
    ASSERT_GE(log.drift, 0) << "no drift within 10 s";
    EXPECT_GE(log.drift, 3 * RopeController::kMinWait - kSlack);
    EXPECT_LE(log.drift, 3 * RopeController::kMaxWait + kSlack);
    run.world.RunFor(RopeController::kPullFade + kFrame);
    for (const auto* team : {&run.losers, &run.winners}) {
        for (const eng::Ref<Gamer>& g : *team) EXPECT_TRUE(g->animator()->IsInState(RopeController::kPullState));
    }
    EXPECT_FALSE(run.TeamFailed()) << "the sway alone never drags a team over";
}

INSTANTIATE_TEST_SUITE_P(RopeRules, Sway, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

struct SideCase {
    int winnerSide;
    uint32_t seed;
};

class Drift : public testing::TestWithParam<SideCase> {};

// Side 0 drifts toward -x, side 1 toward +x; the rope turned half round for side 1 puts the authored losers on the
// +x side for 0 and the -x side for 1, so the team dragged over its edge is always the losing one.
TEST_P(Drift, GoesTowardTheWinnersSideAndDragsTheLosersOverTheirEdge) {
    const SideCase& c = GetParam();
    RopeRun run({.seed = c.seed, .winnerSide = c.winnerSide, .sceneWins = 0});
    const float losersSide = c.winnerSide == 0 ? 1.0f : -1.0f;
    const eng::Quat turned = eng::Rotation::Euler(0, 180.0f * static_cast<float>(c.winnerSide), 0);
    EXPECT_LT(eng::Rotation::Angle(run.controller->ropeT->localRotation(), turned), 0.01f);
    for (const eng::Ref<Gamer>& g : run.losers) EXPECT_GT(g->transform().position().x * losersSide, L::kGapHalfWidth);
    for (const eng::Ref<Gamer>& g : run.winners) EXPECT_LT(g->transform().position().x * losersSide, -L::kGapHalfWidth);

    run.StartPlay();
    ASSERT_GE(WatchSway(run, 10).drift, 0);
    EXPECT_FLOAT_EQ(run.controller->aimBalanceMag, -losersSide * RopeController::kDrift);
    const float from = run.RopeX();
    run.world.RunFor(4);
    EXPECT_LT((run.RopeX() - from) * losersSide, 0) << "toward the winners";
    EXPECT_FLOAT_EQ(run.controller->balanceMag, -losersSide * RopeController::kDrift) << "2 m/s within 4 s";

    ASSERT_TRUE(run.RunToFailure());
    float front = 1e9f;
    for (const eng::Ref<Gamer>& g : run.losers) front = std::min(front, RopeRun::Hips(*g).x * losersSide);
    EXPECT_NEAR(front, L::kGapHalfWidth, 0.6f) << "the front loser at its own edge";
    for (const eng::Ref<Gamer>& g : run.winners) {
        EXPECT_LT(g->transform().position().x * losersSide, -L::kGapHalfWidth) << "the winners still on their side";
        EXPECT_FALSE(g->isTarget);
    }
}

INSTANTIATE_TEST_SUITE_P(RopeRules, Drift,
                         testing::Values(SideCase{0, 1}, SideCase{0, 2}, SideCase{1, 1}, SideCase{1, 2}),
                         [](const auto& info) {
                             return "Side" + std::to_string(info.param.winnerSide) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

// The frame the losing team goes over: targets, limp and hanging by both hands from the links they held, the rope
// highlighted and its part loose, the player's aim up; the rope stops while the pull speed goes on following its aim.
TEST(RopeRules, OverTheEdgeTheLosersHangFromTheirPartAndTheRopeStops) {
    RopeRun run({.seed = 3, .winnerSide = 0, .sceneWins = 0});
    std::vector<eng::Rigidbody*> held;
    for (const eng::Ref<Gamer>& g : run.losers) {
        held.push_back(g->transform().parent()->gameObject().GetComponent<eng::Rigidbody>());
    }
    run.StartPlay();
    ASSERT_TRUE(run.RunToFailure());
    EXPECT_EQ(run.records.teamFailed.size(), 1u);
    EXPECT_TRUE(run.edgeTrigger->isEventFired);
    EXPECT_EQ(run.records.targetActive, std::vector<bool>{true});
    EXPECT_TRUE(run.controller->isFinished);
    EXPECT_EQ(run.records.targets.size(), run.losers.size());
    for (size_t i = 0; i < run.losers.size(); ++i) {
        const Gamer& g = *run.losers[i];
        EXPECT_TRUE(g.isTarget);
        EXPECT_FALSE(g.isDeath());
        EXPECT_FALSE(g.animator()->enabled()) << "a ragdoll";
        for (const eng::Ref<eng::Collider>& c : g.ragdollColliders()) EXPECT_TRUE(c->isTrigger());
        for (eng::Rigidbody* hand : RopeRun::HandBodies(g)) {
            const auto* grip = hand->GetComponent<eng::FixedJoint>();
            ASSERT_NE(grip, nullptr);
            EXPECT_EQ(grip->connectedBody(), held[i]) << "held by the link it stood under";
            EXPECT_FALSE(hand->isKinematic());
            EXPECT_FLOAT_EQ(hand->drag(), RopeController::kHandDrag);
            EXPECT_FLOAT_EQ(hand->angularDrag(), RopeController::kHandAngularDrag);
        }
    }
    for (const eng::Ref<eng::Rigidbody>& link : run.controller->looserRopeBoneRBs) {
        EXPECT_FALSE(link->isKinematic());
        EXPECT_TRUE(link->useGravity());
    }
    for (const eng::Ref<Gamer>& g : run.winners) {
        EXPECT_TRUE(g->transform().parent()->gameObject().GetComponent<eng::Rigidbody>()->isKinematic());
    }
    EXPECT_TRUE(run.looserPart->ropeOutline->enabled());

    const float stopped = run.RopeX();
    run.controller->aimBalanceMag = -run.controller->aimBalanceMag;  // as if pulled the other way now
    const float speed = run.controller->balanceMag;
    run.world.RunFor(kHangSeconds);
    EXPECT_FLOAT_EQ(run.RopeX(), stopped);
    EXPECT_NE(run.controller->balanceMag, speed) << "the speed follows its aim unseen";
    // Hanging in the gap below the deck, every grip holding, nobody dead.
    for (const eng::Ref<Gamer>& g : run.losers) {
        const eng::Vec3 hips = RopeRun::Hips(*g);
        EXPECT_LT(hips.y, L::kDeckY - 1);
        EXPECT_GT(hips.y, L::kDeckY - 20);
        EXPECT_LT(std::fabs(hips.x), L::kGapHalfWidth) << "between the platforms";
        EXPECT_EQ(RopeRun::Grips(*g), 2);
        EXPECT_FALSE(g->isDeath());
    }
    EXPECT_FALSE(run.Completed());
}

struct DropCase {
    const char* name;
    double after;  // seconds after the team went over
};

class RopeShot : public testing::TestWithParam<DropCase> {};

// One shot at the highlighted rope lets every loser go in that very call; each dies once, on the ground, and the
// last death wins the level. Cut at once, the team is still swinging down past its platform's edge.
TEST_P(RopeShot, DropsEveryLoserAtOnceAndEachCountsOnceOnTheGround) {
    RopeRun run({.seed = 4, .winnerSide = 1, .sceneWins = 0});
    run.StartPlay();
    ASSERT_TRUE(run.RunToFailure());
    if (GetParam().after > 0) run.world.RunFor(GetParam().after);
    run.ShootRope();
    EXPECT_EQ(run.records.ropeDestroyed.size(), 1u);
    EXPECT_TRUE(run.looserPart->isDestroyed);
    EXPECT_FALSE(run.looserPart->gameObject().activeSelf()) << "the cut part is gone";
    for (const eng::Ref<Gamer>& g : run.losers) {
        EXPECT_EQ(RopeRun::Grips(*g), 0);
        EXPECT_EQ(g->transform().parent(), nullptr) << "off the rope";
        EXPECT_FALSE(g->headerActive);
        EXPECT_FALSE(g->isDeath()) << "alive until the ground";
        for (eng::Rigidbody* hand : RopeRun::HandBodies(*g)) EXPECT_FALSE(hand->isKinematic());
    }
    EXPECT_EQ(run.controller->deathCount, 0);

    ASSERT_TRUE(run.RunToCompletion(15));
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    for (const eng::Ref<Gamer>& g : run.losers) {
        EXPECT_EQ(run.records.DeathsOf(g.get()), 1);
        EXPECT_LT(RopeRun::Hips(*g).y, L::kDeckY - L::kDrop + 4) << "died at the bottom";
    }
    EXPECT_EQ(run.controller->deathCount, static_cast<int>(run.losers.size()));
    EXPECT_DOUBLE_EQ(run.records.completionTimes.front(), run.records.deaths.back().at) << "won by the last death";
    run.world.RunFor(2);
    EXPECT_EQ(run.records.completions.size(), 1u);
    EXPECT_EQ(run.controller->deathCount, static_cast<int>(run.losers.size())) << "bodies at rest count no more";
}

INSTANTIATE_TEST_SUITE_P(RopeRules, RopeShot,
                         testing::Values(DropCase{"AsTheyGoOver", 0}, DropCase{"HalfASecondLater", 0.5},
                                         DropCase{"OnceTheyHang", kHangSeconds}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hanging loser shot dead lets go of the rope as it dies and counts then, not again when it lands; the others
// hang on.
TEST(RopeRules, ALoserShotWhileHangingIsReleasedAtItsDeathAndCountsOnce) {
    RopeRun run({.seed = 5, .winnerSide = 0, .sceneWins = 0});
    run.StartPlay();
    ASSERT_TRUE(run.RunToFailure());
    run.world.RunFor(kHangSeconds);
    Gamer& shot = *run.losers[2];
    shot.GetKilled();
    EXPECT_TRUE(shot.isDeath());
    EXPECT_EQ(RopeRun::Grips(shot), 0);
    EXPECT_EQ(shot.transform().parent(), nullptr);
    for (const eng::Ref<eng::Collider>& c : shot.ragdollColliders()) EXPECT_FALSE(c->isTrigger()) << "a solid body";
    EXPECT_EQ(run.controller->deathCount, 1);
    ASSERT_TRUE(run.world.RunUntil([&] { return RopeRun::Hips(shot).y < L::kDeckY - L::kDrop + 4; }, 10))
        << "it falls to the bottom";
    run.world.RunFor(1);
    EXPECT_EQ(run.records.DeathsOf(&shot), 1);
    EXPECT_EQ(run.controller->deathCount, 1);
    for (const eng::Ref<Gamer>& g : run.losers) {
        if (g.get() != &shot) {
            EXPECT_EQ(RopeRun::Grips(*g), 2) << "still hanging";
        }
    }
    EXPECT_FALSE(run.Completed());

    run.ShootRope();
    ASSERT_TRUE(run.RunToCompletion(15));
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    EXPECT_EQ(run.controller->deathCount, static_cast<int>(run.losers.size()));
}

// The rope cut once stays cut: a second shot fires nothing and changes nothing.
TEST(RopeRules, ASecondShotAtTheCutRopeDoesNothing) {
    RopeRun run({.seed = 6, .winnerSide = 1, .sceneWins = 0});
    run.StartPlay();
    ASSERT_TRUE(run.RunToFailure());
    run.world.RunFor(1);
    run.ShootRope();
    run.world.RunFor(0.5);
    const int deaths = run.controller->deathCount;
    run.ShootRope();
    EXPECT_EQ(run.records.ropeDestroyed.size(), 1u);
    EXPECT_TRUE(run.looserPart->isDestroyed);
    EXPECT_EQ(run.controller->deathCount, deaths);
    ASSERT_TRUE(run.RunToCompletion(15));
    EXPECT_EQ(run.records.completions.size(), 1u);
    EXPECT_EQ(run.controller->deathCount, static_cast<int>(run.losers.size()));
}

struct InnocentCase {
    const char* name;
    bool whileHanging;  // else during the drift
};

class InnocentDeath : public testing::TestWithParam<InnocentCase> {};

// A winner who dies is no target: the guards turn on the player and the level is lost through them, even when the
// losers all die afterwards. The winner's death does not count.
TEST_P(InnocentDeath, TurnsTheGuardsOnThePlayerAndNoLaterDeathWins) {
    RopeRun run({.seed = 7, .winnerSide = 0, .sceneWins = 0});
    run.StartPlay();
    if (GetParam().whileHanging) {
        ASSERT_TRUE(run.RunToFailure());
    } else {
        run.world.RunFor(6);
        ASSERT_FALSE(run.TeamFailed());
    }
    Gamer& winner = *run.winners[1];
    winner.GetKilled();
    EXPECT_EQ(run.records.playerTargeted, 1);
    EXPECT_TRUE(run.controller->playerTargeted());
    EXPECT_EQ(run.controller->deathCount, 0) << "a winner does not count";
    EXPECT_EQ(winner.transform().parent(), nullptr) << "its body leaves the rope";
    ASSERT_TRUE(run.RunToFailure());
    run.world.RunFor(1);
    run.ShootRope();
    ASSERT_TRUE(run.RunToCompletion(15));
    EXPECT_FALSE(run.records.completions.front().isSuccess);
    EXPECT_EQ(run.records.playerDeaths, 1) << "lost through the guards";
    EXPECT_EQ(RopeController::CompleteCount(), 0);
    run.world.RunFor(8);
    EXPECT_EQ(run.controller->deathCount, static_cast<int>(run.losers.size())) << "every loser died";
    EXPECT_EQ(run.records.completions.size(), 1u) << "and won nothing";
}

INSTANTIATE_TEST_SUITE_P(RopeRules, InnocentDeath,
                         testing::Values(InnocentCase{"DuringTheDrift", false}, InnocentCase{"WhileTheyHang", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    int before;
    bool win;
    int after;
};

class Completions : public testing::TestWithParam<CountCase> {};

// "Complete_GameManager_Rope_AsSoldier" counts wins only, one a win.
TEST_P(Completions, AWinAddsOneToTheStoredCount) {
    const CountCase& c = GetParam();
    RopeRun run({.seed = 8, .winnerSide = std::nullopt, .sceneWins = 0});
    eng::Prefs::SetInt(RopeController::kCompleteCountKey, c.before);
    run.StartPlay();
    ASSERT_TRUE(run.RunToFailure());
    if (!c.win) run.winners[0]->GetKilled();
    run.world.RunFor(1);
    run.ShootRope();
    ASSERT_TRUE(run.RunToCompletion(15));
    EXPECT_EQ(run.records.completions.front().isSuccess, c.win);
    EXPECT_EQ(RopeController::CompleteCount(), c.after);
    EXPECT_EQ(eng::Prefs::GetInt("Complete_GameManager_Rope_AsSoldier", -1), c.after);
}

INSTANTIATE_TEST_SUITE_P(RopeRules, Completions,
                         testing::Values(CountCase{"FirstWin", 0, true, 1}, CountCase{"FourthWin", 3, true, 4},
                                         CountCase{"LossKeepsIt", 3, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The chain: the links in order from the winners' far end, each hinged to the one before; no contestant's bone is
// a link; the losers' part is the chain's tail.
TEST(RopeRules, TheRopeIsOneChainOfItsLinksAlone) {
    RopeRun run;
    const RopeParent* parent = eng::SceneManager::GetActiveScene().FindObjectOfType<RopeParent>();
    ASSERT_NE(parent, nullptr);
    const auto& links = parent->links();
    ASSERT_EQ(static_cast<int>(links.size()), L::kLinks);
    EXPECT_EQ(links.front()->GetComponent<eng::HingeJoint>()->connectedBody(), nullptr);
    for (size_t i = 1; i < links.size(); ++i) {
        EXPECT_EQ(links[i]->GetComponent<eng::HingeJoint>()->connectedBody(), links[i - 1].get()) << i;
        EXPECT_EQ(links[i]->GetComponentInParent<Gamer>(), nullptr) << "a bone is no link";
    }
    const auto& tail = run.controller->looserRopeBoneRBs;
    ASSERT_FALSE(tail.empty());
    for (size_t i = 0; i < tail.size(); ++i) {
        EXPECT_EQ(tail[i].get(), links[links.size() - tail.size() + i].get());
        EXPECT_TRUE(tail[i]->isKinematic());
        EXPECT_FALSE(tail[i]->useGravity());
    }
    EXPECT_EQ(run.looserPart->linkColliders().size(), tail.size());
}

}  // namespace
}  // namespace vorn::test
