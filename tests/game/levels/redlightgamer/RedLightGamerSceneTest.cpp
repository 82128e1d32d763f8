// Red light, green light as a contestant, in the real scene: what it is built of, how play starts by itself, the
// phases the contestants are given, the contestants' countdown that runs on green only, the interstitial pacing,
// and the camera that follows the player.
#include "tests/game/levels/redlightgamer/RedLightGamerRun.h"

#include "engine/anim/CharacterMesh.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "game/characters/Player_Soldier.h"
#include "game/characters/VornSoldier.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/ui/hud/AmmoCounter.h"
#include "game/ui/hud/TimerText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vorn::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;

TEST(RedLightGamerScene, BuildsThePlayerAmongTheCrowdWithTheGuardsDollJoystickAndCamera) {
    eng::Log::BeginCapture();
    RedLightGamerRun run;
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error));
    eng::Log::EndCapture();
    ASSERT_NE(run.controller, nullptr);
    ASSERT_NE(run.player, nullptr);
    ASSERT_NE(run.doll, nullptr);
    ASSERT_NE(run.joystick, nullptr);
    eng::Scene& scene = eng::SceneManager::GetActiveScene();

    EXPECT_EQ(run.controller->GetLevelKind(), LevelKind::Bonus);
    EXPECT_EQ(run.controller->gamerTime, 35);
    EXPECT_EQ(static_cast<int>(run.controller->gamersList().size()), RedLightGamerScene::kContestants);
    EXPECT_EQ(run.controller->targetablesList().size(), run.controller->gamersList().size());
    EXPECT_EQ(static_cast<int>(scene.FindObjectsOfType<VornSoldier>().size()), RedLightGamerScene::kGuards);
    EXPECT_EQ(scene.FindObjectOfType<Player_Soldier>(true), nullptr) << "no soldier on this field";

    // 456 in a green outline, the one the guards would aim at.
    EXPECT_EQ(run.player->GetID(), 456);
    EXPECT_EQ(Agent::Player.get().get(), run.player);
    eng::Outline* outline = run.player->outline();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(outline->OutlineColor(), eng::Color(0, 1, 0, 1));
    EXPECT_EQ(outline->OutlineWidth(), 1);
    const auto* mesh = run.player->GetComponentInChildren<eng::CharacterMesh>(true);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->look().number, 456);

    // In the crowd: contestants beside it and ahead of it, none between it and the camera behind it.
    const eng::Vec3 me = run.PlayerPosition();
    int beside = 0, ahead = 0, behind = 0;
    for (Gamer* g : run.Living()) {
        const eng::Vec3 p = g->transform().position();
        beside += std::abs(p.z - me.z) < 0.6f;
        ahead += p.z > me.z + 0.6f;
        behind += p.z < me.z - 0.6f;
    }
    EXPECT_GE(beside, 4);
    EXPECT_GE(ahead, 8);
    EXPECT_EQ(behind, 0);
    const auto* ammo = scene.FindObjectOfType<AmmoCounter>(true);
    ASSERT_NE(ammo, nullptr);
    EXPECT_FALSE(ammo->gameObject().activeSelf()) << "a contestant has no magazine";
    EXPECT_GT(run.joystick->deadZone, 0);
    EXPECT_FALSE(run.player->pressRegistered()) << "no press counts before the first green";
}

TEST(RedLightGamerScene, PlayStartsByItselfOneSecondAfterTheSceneBeginsAndTheDollBeginsItsCycle) {
    RedLightGamerRun run;
    ASSERT_TRUE(run.RunUntil([&] { return !run.records.gameStarts.empty(); }, 3));
    EXPECT_NEAR(run.records.gameStarts.front() - run.started, Controller::kStartSeconds, 2 * kFrame);
    EXPECT_TRUE(run.doll->cycling());
    ASSERT_TRUE(run.RunToGreen(1, 10));
    EXPECT_EQ(run.records.gameStarts.size(), 1u);
}

struct PhaseCase {
    const char* name;
    int authored;
    bool kept;  // else it gets a random one from 0 to 11
};

TEST(RedLightGamerScene, APhaseAboveZeroIsKeptAndZeroOrLessIsDrawnFromZeroToEleven) {
    const std::vector<PhaseCase> cases = {
        {"five", 5, true}, {"one", 1, true}, {"beyond the cycle", 14, true}, {"zero", 0, false}, {"never", -1, false},
    };
    RedLightGamerRun::Options options;
    options.author = [&](eng::Scene& scene) {
        const std::vector<Gamer*> crowd = scene.FindObjectsOfType<Gamer>();
        ASSERT_GE(crowd.size(), cases.size() * 2);
        // Each case on two contestants; the rest keep the prefab's -1.
        for (size_t i = 0; i < crowd.size(); ++i)
            crowd[i]->failPhase = i < 2 * cases.size() ? cases[i / 2].authored : -1;
    };
    RedLightGamerRun run(options);
    std::set<int> drawn;
    for (size_t i = 0; i < run.contestants.size(); ++i) {
        const int phase = run.contestants[i]->failPhase;
        if (i < 2 * cases.size() && cases[i / 2].kept) {
            EXPECT_EQ(phase, cases[i / 2].authored) << cases[i / 2].name;
            continue;
        }
        EXPECT_GE(phase, Controller::kMinFailPhase) << i;
        EXPECT_LE(phase, Controller::kMaxFailPhase) << i;
        drawn.insert(phase);
    }
    EXPECT_GE(drawn.size(), 4u) << "drawn at random, not one phase for all";
}

// The contestants' countdown: 35 at the first green, one less a second while the doll sings, still on screen (and
// still) through red; the next green announces where it stood and the countdown resumes (a resumed countdown takes
// its interrupted second at once).
TEST(RedLightGamerScene, TheContestantsTimeRunsOnlyOnGreenAndStaysOnScreenThroughRed) {
    RedLightGamerRun run;
    ASSERT_TRUE(run.RunToGreen(1, 10));
    ASSERT_FALSE(run.records.ticks.empty());
    EXPECT_EQ(run.records.ticks.front().value, 35);
    EXPECT_EQ(run.records.ticks.front().team, Team::Gamer);
    ASSERT_TRUE(run.RunToRed(1));
    EXPECT_FALSE(run.controller->gamerTimerRunning());
    const int atRed = run.controller->gamerTime;
    const size_t ticksAtRed = run.records.ticks.size();
    const auto* timer = eng::SceneManager::GetActiveScene().FindObjectOfType<TimerText>(true);
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return run.Green(); }, 20));
    const double redSeconds = run.records.greens[1] - run.records.reds[0];
    EXPECT_GT(redSeconds, 2.0) << "long enough to tick, had it run";
    // Through red nothing ticked (the ticks at green re-announce the value), and the timer stayed shown.
    for (size_t i = ticksAtRed; i < run.records.ticks.size(); ++i)
        EXPECT_GE(run.records.ticks[i].at, run.records.greens[1]);
    EXPECT_EQ(run.records.ticks[ticksAtRed].value, atRed) << "green announces where it stood";
    EXPECT_TRUE(timer->gameObject().activeInHierarchy());
    ASSERT_GT(run.records.ticks.size(), ticksAtRed + 1);
    EXPECT_EQ(run.records.ticks[ticksAtRed + 1].value, atRed - 1);
    EXPECT_EQ(run.records.ticks[ticksAtRed + 1].at, run.records.greens[1]);
    EXPECT_TRUE(run.controller->gamerTimerRunning());
    run.world.RunFor(1.05);
    EXPECT_EQ(run.controller->gamerTime, atRed - 2);
    // Every tick is one less than the one before it, or the same value announced again at a green.
    for (size_t i = 1; i < run.records.ticks.size(); ++i) {
        const int step = run.records.ticks[i - 1].value - run.records.ticks[i].value;
        EXPECT_TRUE(step == 1 || step == 0) << i;
    }
}

struct InterstitialCase {
    const char* name;
    std::vector<sdk::RemoteConfigService::Override> remote;
    std::vector<int> atBeforeGreen;  // which onBeforeGreenLight (1-based) asks for one
};

// At once, in the frame of the doll's announcement: no delay and no look at SHOW_IS_BEFORE_RED.
TEST(RedLightGamerScene, InterstitialsAreAskedForAtTheAnnouncementOfGreenByTheRemotePace) {
    const std::vector<InterstitialCase> cases = {
        {"the defaults: after three rounds, every third", {}, {4, 7}},
        {"after one round, every second", {{"I_IS_PHASE_GAP", "1"}, {"I_SHOW_IS_PHASE", "2"}}, {2, 4, 6}},
        {"the red-light switch changes nothing", {{"B_SHOW_IS_BEFORE_RED", "false"}}, {4, 7}},
        {"a pace of 0 asks for none", {{"I_SHOW_IS_PHASE", "0"}}, {}},
    };
    constexpr int kRounds = 7;
    for (const InterstitialCase& c : cases) {
        SCOPED_TRACE(c.name);
        RedLightGamerRun run({.seed = 3, .completeCount = 0, .remote = c.remote, .iosTest = false, .author = {}});
        ASSERT_TRUE(run.RunUntil([&] { return run.records.beforeGreens.size() >= kRounds; }, 120));
        ASSERT_EQ(run.records.interstitials.size(), c.atBeforeGreen.size());
        for (size_t i = 0; i < c.atBeforeGreen.size(); ++i) {
            EXPECT_EQ(run.records.interstitials[i],
                      run.records.beforeGreens[static_cast<size_t>(c.atBeforeGreen[i] - 1)]);
        }
        EXPECT_EQ(run.controller->phaseCounter(), kRounds);
    }
}

// The pivot follows the player's feet; the camera under it stays behind and above, the player in the lower half.
TEST(RedLightGamerScene, TheCameraFollowsThePlayerFromBehind) {
    RedLightGamerRun run;
    ASSERT_TRUE(run.RunToGreen(1, 10));
    run.world.RunFor(1);  // the view has turned back from the opening look at the crowd
    run.PressAndDrag({0, 1});
    run.world.RunFor(2);
    const eng::Vec3 me = run.PlayerPosition();
    EXPECT_EQ(CamStickControl::AimPos.get(), me);
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 eye = cam->transform().position();
    EXPECT_LT(eye.z, me.z - 3) << "behind";
    EXPECT_GT(eye.y, 2) << "above";
    const eng::Vec3 onScreen = cam->WorldToScreenPoint(me + eng::Vec3(0, 1, 0));
    EXPECT_GT(onScreen.z, 0);
    EXPECT_NEAR(onScreen.x, eng::Screen::width() / 2.0f, eng::Screen::width() * 0.1f);
    EXPECT_LT(onScreen.y, eng::Screen::height() * 0.6f);
    EXPECT_GT(onScreen.y, eng::Screen::height() * 0.15f);
}

}  // namespace
}  // namespace vorn::test
