// The mass-kill level's rules played in the real scene: how the hunt begins (its waits and the order of what it
// announces), where and when the runners are sent, the three ways the level ends (everyone escaped, everyone
// shot, the countdown over) and that each is one success counted once, the deaths that do not count, and which
// of the controller's children hold the contestants.
#include "tests/game/levels/masskill/MassKillRun.h"

#include "content/scenes/kit/Spawn.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/AnimParameters.h"
#include "game/ui/hud/KillCounter.h"
#include "game/ui/hud/TimerText.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vorn::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;
// A wait ends on the first frame at or after its time.
constexpr double kSlack = 2 * kFrame + 1e-6;
// A completion count the store already holds, so that "+1" is told from "set to 1".
constexpr int kEarlierWins = 2;

bool Red(const Gamer& g) {
    const eng::Outline* o = g.outline();
    return o != nullptr && o->enabled() && o->OutlineColor().r > 0.9f && o->OutlineColor().g < 0.1f;
}
bool Green(const Gamer& g) {
    const eng::Outline* o = g.outline();
    return o != nullptr && o->enabled() && o->OutlineColor().g > 0.9f && o->OutlineColor().r < 0.1f;
}

std::string Describe(const MassKillRecords::Event& e) { return e.value.empty() ? e.name : e.name + ":" + e.value; }

TEST(MassKillRules, PlayStartsAfterHalfASecondAndTheHuntAnnouncesItselfInOrderAfterOneAndAHalfMore) {
    MassKillRun run;
    ASSERT_TRUE(run.RunToHunt());
    EXPECT_NEAR(run.started - run.begun, Controller::kCollectSeconds, kSlack);
    EXPECT_NEAR(run.HuntStart() - run.started, Controller::kStartSeconds, kSlack);

    // Everything up to the first marked contestant, as it came.
    std::vector<std::string> seen;
    for (const MassKillRecords::Event& e : run.records.events) {
        seen.push_back(Describe(e));
        if (e.name == "onGamerBecomeTarget") break;
    }
    const std::vector<std::string> expected = {
        "onGameStart",           "onActionText:KILL THEM ALL!", "onTargetActive:true",   "onFPSCamera",
        "onKillCounterActivate", "onTimerTypeChange:Gamer",     "onTimerSetActive:true", "onTimerTick:20",
        "onGamerBecomeTarget",
    };
    EXPECT_EQ(seen, expected);
    // The announcements all come in the hunt's one frame; the scope's zoom is never asked for.
    for (const char* name : {"onActionText", "onTargetActive", "onFPSCamera", "onKillCounterActivate"}) {
        ASSERT_EQ(run.records.Named(name).size(), 1u) << name;
        EXPECT_DOUBLE_EQ(run.records.Named(name).front().at, run.HuntStart()) << name;
    }
    EXPECT_TRUE(run.records.Named("onSniperCamera").empty());
    EXPECT_EQ(run.controller->bonusLevelTime, Controller::kBonusLevelTime);
}

// Every contestant is marked in the order collected, all in one frame, and sent to the finish line straight ahead
// of where it stood (a metre aside at most); each breaks into a run 0.1 to 1 s later, not all together.
TEST(MassKillRules, EveryoneBecomesATargetAtOnceAndIsSentDownTheFieldWithItsOwnStartLag) {
    MassKillRun run(MassKillRun::Seeded(3));
    ASSERT_TRUE(run.RunToHunt());
    const std::vector<eng::Ref<Gamer>> collected = run.controller->activeGamers();
    ASSERT_EQ(static_cast<int>(collected.size()), MassKillScene::kContestants);
    ASSERT_EQ(run.records.targets.size(), collected.size());
    std::set<float> sideSteps;
    for (size_t i = 0; i < collected.size(); ++i) {
        const MassKillRecords::Timed& t = run.records.targets[i];
        EXPECT_EQ(t.gamer, collected[i].get()) << i;
        EXPECT_DOUBLE_EQ(t.at, run.HuntStart());
        EXPECT_TRUE(t.gamer->isTarget);
        EXPECT_TRUE(Red(*t.gamer));
        const eng::Vec3 to = t.gamer->navAgent()->destination();
        EXPECT_FLOAT_EQ(to.z, Controller::kFinishZ);
        EXPECT_FLOAT_EQ(to.y, 0);
        EXPECT_LE(std::abs(to.x - t.where.x), Controller::kMaxSideStep + 1e-4f) << i;
        sideSteps.insert(to.x - t.where.x);
    }
    EXPECT_GT(sideSteps.size(), collected.size() / 2) << "each draws its own step aside";

    std::map<const Gamer*, double> ranAt;
    run.RunUntil(
        [&] {
            for (const eng::Ref<Gamer>& g : collected) {
                if (!ranAt.count(g.get()) && g->animator()->IsInState(AnimParameters::Run)) {
                    ranAt[g.get()] = eng::Time::time();
                }
            }
            return ranAt.size() == collected.size();
        },
        2);
    ASSERT_EQ(ranAt.size(), collected.size());
    double first = 1e9, last = 0;
    for (const auto& [gamer, at] : ranAt) {
        const double lag = at - run.HuntStart();
        EXPECT_GE(lag, Controller::kMinStartLag - 1e-6);
        EXPECT_LE(lag, Controller::kMaxStartLag + kSlack);
        first = std::min(first, lag);
        last = std::max(last, lag);
    }
    EXPECT_GT(last - first, 0.5) << "the start lags spread over most of their range";
}

// What every way to the end shares: one onLevelCompleted, a success that is not progressive, counted exactly once,
// the countdown hidden after it; and nothing more in the five seconds that follow (a runner reaching the line, a
// tick).
void ExpectOneSuccessCountedOnce(MassKillRun& run) {
    ASSERT_TRUE(run.Completed());
    const double at = run.records.completionTimes.front();
    run.RunFor(5);
    ASSERT_EQ(run.records.completions.size(), 1u);
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    EXPECT_FALSE(run.records.completions.front().isProgressive);
    EXPECT_EQ(Controller::CompleteCount(), kEarlierWins + 1);
    EXPECT_EQ(eng::Prefs::GetInt("Complete_GameManager_MassKill", 0), kEarlierWins + 1);
    EXPECT_TRUE(run.controller->completed());
    for (size_t i = 0; i < run.records.ticks.size(); ++i)
        EXPECT_LE(run.records.tickTimes[i], at) << "tick after the end";
    std::vector<double> hidden;
    for (const MassKillRecords::Event& e : run.records.Named("onTimerSetActive")) {
        if (e.value == "false") hidden.push_back(e.at);
    }
    EXPECT_EQ(hidden, std::vector<double>(hidden.size(), at)) << "hidden only at the end";
    EXPECT_FALSE(hidden.empty()) << "the countdown is hidden at the end";
    const auto* timer = eng::SceneManager::GetActiveScene().FindObjectOfType<TimerText>(true);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->gameObject().activeInHierarchy());
}

// The crowd put just short of the line: nobody is shot, each runner reaches the line and is marked safe, and the
// last one in ends the level, long before the countdown would.
TEST(MassKillRules, ACrowdThatAllEscapesStillCompletesTheLevelAsASuccess) {
    MassKillRun run(MassKillRun::Crowd(2, 2, 3, 30.0f));
    eng::Prefs::SetInt(Controller::kCompleteCountKey, kEarlierWins);
    ASSERT_TRUE(run.RunToHunt());
    ASSERT_TRUE(run.RunToCompletion(Controller::kBonusLevelTime));
    EXPECT_LT(run.records.completionTimes.front() - run.HuntStart(), Controller::kBonusLevelTime - 1);
    EXPECT_TRUE(run.controller->activeGamers().empty());
    EXPECT_EQ(run.controller->killCount(), 0);
    ASSERT_EQ(run.contestants.size(), 6u);
    for (const eng::Ref<Gamer>& g : run.contestants) {
        EXPECT_FALSE(g->isDeath());
        EXPECT_FALSE(g->isTarget) << "escaped";
        EXPECT_TRUE(Green(*g));
    }
    EXPECT_GT(run.records.lineHits.size(), run.contestants.size()) << "the line hears each body part";
    ExpectOneSuccessCountedOnce(run);
}

// Every runner shot as soon as the hunt begins: the last death ends the level, and each one counted.
TEST(MassKillRules, ShootingEveryTargetCompletesTheLevelOnTheLastDeath) {
    MassKillRun run(MassKillRun::Crowd(4, 2, 4));
    eng::Prefs::SetInt(Controller::kCompleteCountKey, kEarlierWins);
    ASSERT_TRUE(run.RunToHunt());
    std::vector<Gamer*> running = run.Running();
    ASSERT_EQ(running.size(), 8u);
    for (size_t i = 0; i + 1 < running.size(); ++i) running[i]->GetKilled();
    EXPECT_FALSE(run.Completed()) << "one is still running";
    EXPECT_EQ(run.controller->activeGamers().size(), 1u);
    running.back()->GetKilled();
    ASSERT_TRUE(run.Completed()) << "in the same frame as the last death";
    EXPECT_EQ(run.controller->killCount(), 8);
    EXPECT_TRUE(run.controller->activeGamers().empty());
    ExpectOneSuccessCountedOnce(run);
}

// The level's own crowd, nobody shooting: the countdown shows 20 as the hunt begins and counts down once a
// second; at 0, some 20 s later, the ones still running get away and the level ends.
TEST(MassKillRules, WhenTheCountdownRunsOutTheRunnersLeftGetAwayAndTheLevelEnds) {
    MassKillRun run(MassKillRun::Seeded(5));
    eng::Prefs::SetInt(Controller::kCompleteCountKey, kEarlierWins);
    ASSERT_TRUE(run.RunToHunt());
    ASSERT_FALSE(run.records.ticks.empty());
    EXPECT_EQ(run.records.ticks.front(), Controller::kBonusLevelTime);
    EXPECT_DOUBLE_EQ(run.records.tickTimes.front(), run.HuntStart());
    ASSERT_TRUE(run.RunToCompletion(Controller::kBonusLevelTime + 2));
    const double lasted = run.records.completionTimes.front() - run.HuntStart();
    EXPECT_NEAR(lasted, Controller::kBonusLevelTime, kSlack);
    std::vector<int> expected;
    for (int t = Controller::kBonusLevelTime; t >= 0; --t) expected.push_back(t);
    EXPECT_EQ(run.records.ticks, expected);
    EXPECT_TRUE(run.records.Named("onTimerEnd").empty()) << "the bonus countdown has no onTimerEnd";

    // The slowest of the back rows cannot cover the field in 20 s.
    const std::vector<eng::Ref<Gamer>> left = run.controller->activeGamers();
    ASSERT_FALSE(left.empty());
    EXPECT_LT(left.size(), static_cast<size_t>(MassKillScene::kContestants)) << "the quick ones escaped";
    for (const eng::Ref<Gamer>& g : left) {
        EXPECT_LT(g->transform().position().z, Controller::kFinishZ - 0.5f);
        EXPECT_FALSE(g->isTarget);
        EXPECT_TRUE(Green(*g));
    }
    EXPECT_EQ(run.controller->killCount(), 0);
    ExpectOneSuccessCountedOnce(run);
}

enum class Untargeted { Escaped, MarkedSafeInTheField };

class UntargetedDeath : public testing::TestWithParam<Untargeted> {};

// A contestant no longer a target dies: the kill is not counted and the list keeps its size (an escaped one has
// left it already; one marked safe in the field stays in it). The score on the HUD counts every death.
TEST_P(UntargetedDeath, IsNotCountedAndDoesNotShrinkTheList) {
    const bool escaped = GetParam() == Untargeted::Escaped;
    MassKillRun run(MassKillRun::Crowd(6, 2, 4, escaped ? std::optional<float>(30.0f) : std::nullopt));
    ASSERT_TRUE(run.RunToHunt());
    Gamer* safe = nullptr;
    if (escaped) {
        ASSERT_TRUE(run.RunUntil([&] { return !run.records.lineHits.empty(); }, 15));
        safe = run.records.lineHits.front().gamer;
        run.Step();
    } else {
        safe = run.Running().front();
        safe->UnTarget();
    }
    ASSERT_FALSE(safe->isTarget);
    const size_t listed = run.controller->activeGamers().size();
    safe->GetKilled();
    EXPECT_EQ(run.controller->killCount(), 0);
    EXPECT_EQ(run.controller->activeGamers().size(), listed);

    // A target's death, for contrast, counts and shrinks it.
    Gamer* target = nullptr;
    for (Gamer* g : run.Running()) {
        if (g->isTarget) target = g;
    }
    ASSERT_NE(target, nullptr);
    target->GetKilled();
    EXPECT_EQ(run.controller->killCount(), 1);
    EXPECT_EQ(run.controller->activeGamers().size(), listed - 1);
    auto* score = eng::SceneManager::GetActiveScene().FindObjectOfType<KillCounter>(true);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->GetComponent<eng::Text>()->text, "Score: 2");
    EXPECT_FALSE(run.Completed());
}

INSTANTIATE_TEST_SUITE_P(MassKillRules, UntargetedDeath,
                         testing::Values(Untargeted::Escaped, Untargeted::MarkedSafeInTheField), [](const auto& info) {
                             return info.param == Untargeted::Escaped ? "Escaped" : "MarkedSafeInTheField";
                         });

// One marked safe in the field and then shot stays in the list for good: shooting all the others no longer ends
// the level, and the countdown does.
TEST(MassKillRules, ADeadContestantLeftInTheListLeavesTheEndToTheCountdown) {
    MassKillRun run(MassKillRun::Crowd(7, 1, 4));
    ASSERT_TRUE(run.RunToHunt());
    std::vector<Gamer*> running = run.Running();
    running.front()->UnTarget();
    for (Gamer* g : running) g->GetKilled();
    EXPECT_EQ(run.controller->killCount(), 3);
    EXPECT_EQ(run.controller->activeGamers().size(), 1u);
    EXPECT_FALSE(run.Completed());
    ASSERT_TRUE(run.RunToCompletion(Controller::kBonusLevelTime + 2));
    EXPECT_NEAR(run.records.completionTimes.front() - run.HuntStart(), Controller::kBonusLevelTime, kSlack);
    EXPECT_TRUE(run.records.completions.front().isSuccess);
}

// The contestants are those under the controller's active children, their descendants included; an inactive
// child's are out of the level: never marked, never sent, never waited for.
TEST(MassKillRules, OnlyTheContestantsUnderActiveChildrenOfTheControllerArePlayed) {
    std::vector<eng::Ref<Gamer>> benched, stragglers;
    MassKillRun::Options options = MassKillRun::Crowd(8, 1, 3);
    options.extra = [&](eng::Scene& scene, eng::GameObject& controller) {
        eng::GameObject* bench = scene.CreateGameObject("Benched", &controller.transform());
        for (int i = 0; i < 2; ++i) {
            const eng::Vec3 at{-6.0f + 2.0f * static_cast<float>(i), 0, -8};
            benched.emplace_back(Spawn::Contestant(at, eng::Rotation::Identity, &bench->transform()));
        }
        bench->SetActive(false);
        eng::GameObject* group = scene.CreateGameObject("Stragglers", &controller.transform());
        eng::GameObject* pack = scene.CreateGameObject("Pack", &group->transform());
        for (int i = 0; i < 2; ++i) {
            const eng::Vec3 at{4.0f + 2.0f * static_cast<float>(i), 0, -8};
            stragglers.emplace_back(Spawn::Contestant(at, eng::Rotation::Identity, &pack->transform()));
        }
    };
    MassKillRun run(options);
    ASSERT_EQ(benched.size(), 2u);
    ASSERT_EQ(stragglers.size(), 2u);
    ASSERT_TRUE(run.RunToHunt());
    const std::vector<eng::Ref<Gamer>>& played = run.controller->activeGamers();
    ASSERT_EQ(played.size(), 5u) << "the three runners and the two stragglers";
    EXPECT_EQ(played[3].get(), stragglers[0].get());
    EXPECT_EQ(played[4].get(), stragglers[1].get());
    for (const eng::Ref<Gamer>& g : benched) {
        EXPECT_EQ(std::count(played.begin(), played.end(), g), 0);
        EXPECT_FALSE(g->isTarget);
    }
    EXPECT_EQ(run.records.targets.size(), 5u);
    // Shooting the five ends the level; the benched two are not waited for.
    for (Gamer* g : run.Running()) g->GetKilled();
    EXPECT_TRUE(run.Completed());
    EXPECT_EQ(run.controller->killCount(), 5);
}

}  // namespace
}  // namespace vorn::test
