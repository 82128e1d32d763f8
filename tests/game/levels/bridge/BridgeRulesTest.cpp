// The glass bridge's rules in the real scene: which panel a contestant is handed, when a false landing brings
// an interstitial, what a second completion and a landing after the end change.
#include "tests/game/levels/bridge/BridgeRun.h"

#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vorn::test {
namespace {

constexpr int kSafe = BridgeScene::kSafe;

// The row whose false panel the contestant stands on, or -1.
int FailRow(const BridgeRun& run, const Gamer& gamer) {
    const Glass* panel = BridgeRun::PanelUnder(gamer);
    for (size_t r = 0; r < run.rows.size(); ++r) {
        if (panel != nullptr && run.rows[r]->failGlass.get() == panel) return static_cast<int>(r);
    }
    return -1;
}

struct PanelCase {
    const char* name;
    bool revealed;
    bool willFail;
    bool falseBroken;
    bool expectFalse;
};

class HandedPanel : public testing::TestWithParam<PanelCase> {};

// Only an unrevealed row with its false panel whole gives the false panel, and only to one that will fail.
TEST_P(HandedPanel, FollowsTheRowsStateAndTheContestantsWill) {
    const PanelCase& c = GetParam();
    BridgeRun run;
    GlassGroup& row = *run.rows[3];
    row.isRevealed = c.revealed;
    if (c.falseBroken) BridgeRun::ShootPanel(*row.failGlass);
    const Glass* handed = row.GetGlass(c.willFail);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed == row.failGlass.get(), c.expectFalse);
    EXPECT_EQ(handed->isFalse, c.expectFalse);
}

INSTANTIATE_TEST_SUITE_P(BridgeRules, HandedPanel,
                         testing::Values(PanelCase{"UnknownRowToAFailer", false, true, false, true},
                                         PanelCase{"UnknownRowToOneWhoWillNot", false, false, false, false},
                                         PanelCase{"RevealedRowToAFailer", true, true, false, false},
                                         PanelCase{"ShotOutFalsePanelToAFailer", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailPhaseCase {
    int failPhase;
    int failRow;  // the row of its first false landing: the first jump j with j >= failPhase - j
};

class HeadOfTheLine : public testing::TestWithParam<FailPhaseCase> {};

// failPhase counts down by one with every jump while the row counts up: 4 gives 0 >= 4, 1 >= 3, then 2 >= 2.
TEST_P(HeadOfTheLine, FailsOnTheJumpItsFailPhaseNames) {
    const FailPhaseCase& c = GetParam();
    BridgeRun run({.seed = 2, .remote = {}, .failPhases = {c.failPhase, kSafe, kSafe, kSafe}});
    run.StartPlay();
    ASSERT_TRUE(run.RunToHunt(1, 40));
    Gamer* head = run.line[0].get();
    EXPECT_EQ(run.Failed(), head);
    EXPECT_TRUE(head->isTarget);
    EXPECT_EQ(FailRow(run, *head), c.failRow);
    EXPECT_EQ(head->currentPhase, c.failRow) << "a false landing does not count as a row crossed";
    EXPECT_EQ(head->failPhase, c.failPhase - c.failRow - 1);
    for (int r = 0; r < c.failRow; ++r) EXPECT_TRUE(run.rows[static_cast<size_t>(r)]->isRevealed) << "row " << r;
    EXPECT_FALSE(run.rows[static_cast<size_t>(c.failRow) + 1]->isRevealed);
    EXPECT_EQ(run.controller->gamerIndex, c.failRow + 1) << "one released for every row it crossed";
}

INSTANTIATE_TEST_SUITE_P(
    BridgeRules, HeadOfTheLine,
    testing::Values(FailPhaseCase{-1, 0}, FailPhaseCase{0, 0}, FailPhaseCase{1, 1}, FailPhaseCase{2, 1},
                    FailPhaseCase{3, 2}, FailPhaseCase{4, 2}, FailPhaseCase{6, 3}),
    [](const auto& info) {
        return "FailPhase" + std::string(info.param.failPhase < 0 ? "Minus1" : std::to_string(info.param.failPhase));
    });

// A failPhase of -1 fails on the first row nobody has landed on; the rows before it, which the head revealed,
// hand it their tempered panels.
TEST(BridgeRules, MinusOneFailsOnTheFirstUnknownRowAfterTheRevealedOnes) {
    BridgeRun run({.seed = 4, .remote = {}, .failPhases = {4, -1, kSafe, kSafe}});
    Gamer& head = *run.line[0];
    Gamer& second = *run.line[1];
    std::vector<const Glass*> stoodOn;  // the second's panels, in order
    const auto watch = [&] {
        const Glass* p = BridgeRun::PanelUnder(second);
        if (p != nullptr && (stoodOn.empty() || stoodOn.back() != p)) stoodOn.push_back(p);
    };
    run.StartPlay();
    ASSERT_TRUE(run.world.RunUntil(
        [&] {
            watch();
            return run.Failed() == &head;
        },
        40));
    ASSERT_EQ(FailRow(run, head), 2);
    run.world.RunFor(1);
    watch();
    BridgeRun::ShootPanel(*BridgeRun::PanelUnder(head));
    ASSERT_TRUE(run.world.RunUntil(
        [&] {
            watch();
            return run.Failed() == &second;
        },
        40));
    EXPECT_EQ(FailRow(run, second), 3);
    ASSERT_EQ(stoodOn.size(), 4u) << "rows 0 to 2 tempered, then row 3's false panel";
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(stoodOn[r], run.rows[r]->trueGlass.get()) << "row " << r;
    EXPECT_EQ(stoodOn[3], run.rows[3]->failGlass.get());
    EXPECT_EQ(run.rows[2]->revealPhase, 2) << "revealed by the head on its third jump";
}

// Nobody fails here, so the head stays the head: each of its tempered landings releases one more, and the
// contestants behind it, landing as often, release nobody.
TEST(BridgeRules, OnlyTheHeadOfTheLineReleasesTheNext) {
    BridgeRun run({.seed = 3, .remote = {}, .failPhases = std::vector<int>(BridgeLayout::kContestants, kSafe)});
    run.StartPlay();
    Gamer& head = *run.line[0];
    ASSERT_TRUE(run.world.RunUntil([&] { return head.currentPhase == 4; }, 30));
    run.world.RunFor(BridgeController::kRestSeconds + 0.1);
    EXPECT_EQ(run.controller->gamerIndex, 5) << "the first, then one for each of the head's four rows";
    EXPECT_GE(run.line[1]->currentPhase, 2) << "the second has crossed rows of its own meanwhile";
}

struct PacingCase {
    const char* name;
    const char* pace;
    std::vector<int> withAdvert;  // the false landings (1-based) that bring an interstitial
};

class FalseLandingAdverts : public testing::TestWithParam<PacingCase> {};

// Six contestants fail in turn, on rows 1 to 6. An interstitial comes with every SHOW_IS_PHASE-th false landing,
// before the target is shown: the target waits the advert's 0.8 s.
TEST_P(FalseLandingAdverts, ComeWithEveryNthFalseLandingBeforeTheTarget) {
    const PacingCase& c = GetParam();
    BridgeRun run({.seed = 5, .remote = {{"I_SHOW_IS_PHASE", c.pace}}, .failPhases = {2, 4, 6, 8, 10, 12}});
    run.StartPlay();
    std::vector<double> landings;
    for (int hunt = 1; hunt <= 6; ++hunt) {
        ASSERT_TRUE(run.world.RunUntil([&] { return run.Failed() != nullptr; }, 40)) << "landing " << hunt;
        landings.push_back(eng::Time::time());
        ASSERT_TRUE(run.RunToHunt(hunt, 2));
        BridgeRun::ShootPanel(*BridgeRun::PanelUnder(*run.Failed()));
    }
    EXPECT_EQ(run.controller->failedGamerCounter, 6);
    const std::vector<double> shown = run.records.ActiveTimes();
    ASSERT_EQ(shown.size(), 6u);
    std::vector<int> withAdvert;
    for (int i = 0; i < 6; ++i) {
        const double wait = shown[static_cast<size_t>(i)] - landings[static_cast<size_t>(i)];
        const bool advert =
            std::any_of(run.records.interstitials.begin(), run.records.interstitials.end(),
                        [&](double t) { return std::abs(t - landings[static_cast<size_t>(i)]) < 0.02; });
        if (advert) {
            withAdvert.push_back(i + 1);
            EXPECT_NEAR(wait, BridgeController::kInterstitialWait, 2 * TestWorld::kFrame) << "landing " << i + 1;
        } else {
            EXPECT_LT(wait, 2 * TestWorld::kFrame) << "landing " << i + 1;
        }
    }
    EXPECT_EQ(withAdvert, c.withAdvert);
    EXPECT_EQ(run.records.interstitials.size(), c.withAdvert.size());
}

INSTANTIATE_TEST_SUITE_P(BridgeRules, FalseLandingAdverts,
                         testing::Values(PacingCase{"EveryThird", "3", {3, 6}},
                                         PacingCase{"EveryOne", "1", {1, 2, 3, 4, 5, 6}},
                                         PacingCase{"EveryFourth", "4", {4}}, PacingCase{"ZeroMeansNone", "0", {}},
                                         PacingCase{"NegativeMeansNone", "-2", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CompletionCase {
    const char* name;
    LevelCompleteInfo first, second;
    int wins;
};

class SecondCompletion : public testing::TestWithParam<CompletionCase> {};

TEST_P(SecondCompletion, ChangesNothing) {
    const CompletionCase& c = GetParam();
    BridgeRun run;
    run.StartPlay();
    EventManager::Fire_onLevelCompleted(c.first);
    EXPECT_TRUE(run.controller->isLevelCompleted);
    EXPECT_EQ(BridgeController::CompleteCount(), c.first.isSuccess ? 1 : 0);
    EventManager::Fire_onLevelCompleted(c.second);
    EXPECT_TRUE(run.controller->isLevelCompleted);
    EXPECT_EQ(BridgeController::CompleteCount(), c.wins);
}

INSTANTIATE_TEST_SUITE_P(BridgeRules, SecondCompletion,
                         testing::Values(CompletionCase{"WinThenWin", {true, false}, {true, false}, 1},
                                         CompletionCase{"WinThenLoss", {true, false}, {false, false}, 1},
                                         CompletionCase{"LossThenWin", {false, false}, {true, false}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LateLandingCase {
    const char* name;
    int failPhase;  // the head's: 2 fails on row 1, kSafe crosses it
};

class LandingAfterTheEnd : public testing::TestWithParam<LateLandingCase> {};

// The level ends while the head flies to row 1: it lands there and does nothing more (no target, no count, no
// release, no further jump).
TEST_P(LandingAfterTheEnd, DoesNothingMore) {
    BridgeRun run({.seed = 6, .remote = {}, .failPhases = {GetParam().failPhase, kSafe, kSafe}});
    run.StartPlay();
    Gamer& head = *run.line[0];
    ASSERT_TRUE(run.world.RunUntil([&] { return head.currentPhase == 1 && head.currentGlass == nullptr; }, 30))
        << "off row 0";
    ASSERT_TRUE(run.world.RunUntil([&] { return head.transform().position().y > 0.5f; }, 3)) << "in flight";
    EventManager::Fire_onLevelCompleted({false, false});
    const int released = run.controller->gamerIndex;
    ASSERT_TRUE(run.world.RunUntil([&] { return head.currentGlass != nullptr; }, 3)) << "it lands";
    run.world.RunFor(6);
    EXPECT_FALSE(head.isTarget);
    EXPECT_EQ(run.Failed(), nullptr);
    EXPECT_EQ(run.controller->failedGamerCounter, 0);
    EXPECT_TRUE(run.records.ActiveTimes().empty());
    EXPECT_EQ(head.currentPhase, 1);
    EXPECT_EQ(run.controller->gamerIndex, released);
    const GlassGroup& row = *run.rows[1];
    EXPECT_EQ(BridgeRun::PanelUnder(head), GetParam().failPhase == kSafe ? row.trueGlass.get() : row.failGlass.get());
    EXPECT_EQ(run.records.completions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BridgeRules, LandingAfterTheEnd,
                         testing::Values(LateLandingCase{"OnAFalsePanel", 2},
                                         LateLandingCase{"OnATemperedPanel", kSafe}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::test
