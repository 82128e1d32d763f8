// The player as a contestant, steered through the joystick on the real scene: what the stick does around a red
// light, the press that only counts on green, the finish line, the end of the contestants' time, the guards' shot
// at whoever is caught, and the frames from a press to the character moving on screen.
#include "tests/game/levels/redlightgamer/RedLightGamerRun.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "game/characters/VornSoldier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace vorn::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;
// The guards' shot comes 1 to 3 s after the catch; a frame either side for where the frames fall.
constexpr double kShotEarliest = Controller::kMinShotDelay - kFrame;
constexpr double kShotLatest = Controller::kMaxShotDelay + kFrame;

enum class Stick { Press, TinyDrag, FullDrag, ReleaseBefore, ReleaseAfter };

struct RedCase {
    const char* name;
    Stick stick;
    bool caught;
};

class AroundRed : public testing::TestWithParam<RedCase> {};

// Running on green, then whatever the finger does as the song ends: only a stick let go of before red is safe.
TEST_P(AroundRed, OnlyAStickLetGoOfBeforeRedIsSafe) {
    const RedCase& c = GetParam();
    RedLightGamerRun run;
    ASSERT_TRUE(run.RunToGreen(1, 10));
    run.world.RunFor(0.5);
    ASSERT_TRUE(run.player->pressRegistered());
    switch (c.stick) {
        case Stick::Press:
            run.Press();
            break;
        // A tenth of the knob's travel: a drag, but inside the dead zone, so it does not even turn the player.
        case Stick::TinyDrag:
            run.PressAndDrag({0.1f, 0});
            break;
        default:
            run.PressAndDrag({0.3f, 0.9f});
            break;
    }
    ASSERT_TRUE(run.player->isMoving);
    if (c.stick == Stick::ReleaseBefore) {
        ASSERT_TRUE(run.RunUntil([&] { return run.GreenLeft() <= 0.1 + kFrame / 2; }, 10));
        EXPECT_NEAR(run.GreenLeft(), 0.1, kFrame);
        run.Release();
    }
    ASSERT_TRUE(run.RunToRed(1));
    const double red = run.records.reds[0];
    if (c.stick == Stick::ReleaseAfter) {
        run.world.RunFor(0.1);
        run.Release();
    }
    EXPECT_EQ(run.player->isTarget, c.caught);
    if (c.caught) {
        EXPECT_EQ(RedLightGamerRecords::FirstFor(run.records.targets, run.player), red) << "caught as red comes";
        EXPECT_EQ(RedLightGamerRecords::FirstFor(run.records.aims, run.player), red) << "the guards turn to it";
        EXPECT_EQ(run.player->outline()->OutlineColor(), eng::Color(1, 0, 0, 0.9f));
        EXPECT_EQ(run.player->outline()->OutlineWidth(), 2);
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Completed(); }, Controller::kMaxShotDelay + 0.1) == c.caught);
    EXPECT_EQ(run.player->isDeath(), c.caught);
    if (c.caught) {
        EXPECT_FALSE(run.records.completions.front().isSuccess);
    }
    EXPECT_EQ(run.records.CountFor(run.records.targets, run.player), c.caught ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(RedLightGamerRules, AroundRed,
                         testing::Values(RedCase{"HeldWithoutDeflection", Stick::Press, true},
                                         RedCase{"HeldWithATinyDeflection", Stick::TinyDrag, true},
                                         RedCase{"HeldSteering", Stick::FullDrag, true},
                                         RedCase{"ReleasedATenthOfASecondBeforeRed", Stick::ReleaseBefore, false},
                                         RedCase{"ReleasedATenthOfASecondAfterRed", Stick::ReleaseAfter, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press outside green is not a start: the finger must come up and press again once the light is green.
TEST(RedLightGamerRules, APressMadeBeforeGreenDoesNotRunUntilTheStickIsPressedAgain) {
    RedLightGamerRun run;
    run.world.Step();
    run.PressAndDrag({0, 1});  // before the first green: nothing listens to the press yet
    ASSERT_TRUE(run.RunToGreen(1, 10));
    run.world.RunFor(0.5);
    const eng::Vec3 before = run.PlayerPosition();
    EXPECT_FALSE(run.player->isMoving);
    EXPECT_LT(std::abs(run.PlayerPosition().z - before.z), 1e-4f) << "held into green, it stands";
    run.Release();
    run.PressAndDrag({0, 1});  // two frames: the press, then the drag
    run.world.RunFor(0.5);
    EXPECT_TRUE(run.player->isMoving);
    EXPECT_NEAR(run.PlayerPosition().z - before.z, Player_Gamer::kRunSpeed * (0.5 + 2 * kFrame), 0.05);
    // A press during red does nothing either, and the release stops the runner as on green.
    run.Release();
    ASSERT_TRUE(run.RunToRed(1));
    run.world.RunFor(0.3);
    run.PressAndDrag({0, 1});
    EXPECT_FALSE(run.player->isMoving);
    EXPECT_FALSE(run.player->isTarget);
}

TEST(RedLightGamerRules, TheFinishLineEndsTheRunOnceAndTheStickNoLongerMovesThePlayer) {
    RedLightGamerRun run({.seed = 2, .completeCount = 3, .remote = {}, .iosTest = false, .author = {}});
    ASSERT_TRUE(run.RunToGreen(1, 10));
    run.PutBeforeLine(1.5f);
    run.PressAndDrag({0, 1});
    ASSERT_TRUE(run.RunUntil([&] { return run.Completed(); }, 2));
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    EXPECT_TRUE(run.player->isCompleted);
    EXPECT_EQ(Controller::CompleteCount(), 4);
    ASSERT_EQ(run.records.timeRemained.size(), 1u);
    EXPECT_EQ(run.records.timeRemained.front(), run.controller->gamerTime);
    EXPECT_FALSE(run.player->pressRegistered());

    const eng::Vec3 at = run.PlayerPosition();
    const eng::Quat facing = run.player->transform().rotation();
    // The finger goes on: steering every way, lifting and pressing again.
    for (const eng::Vec2 stick : {eng::Vec2(1, 0), eng::Vec2(-1, -1), eng::Vec2(0, 1)}) {
        run.Drag(stick);
        run.world.RunFor(0.5);
    }
    run.Release();
    run.PressAndDrag({1, 0});
    run.world.RunFor(1);
    EXPECT_EQ(run.PlayerPosition(), at);
    EXPECT_EQ(run.player->transform().rotation(), facing);
    EXPECT_EQ(run.records.completions.size(), 1u) << "one success, nothing after it";
    EXPECT_EQ(Controller::CompleteCount(), 4);
    EXPECT_TRUE(run.player->animator()->IsInState("Dance"));
}

// The contestants' time is up with the player standing short of the line: it is a target like every contestant
// left, and the guards' shot ends the level.
TEST(RedLightGamerRules, TheEndOfTheContestantsTimeMakesAStandingPlayerATarget) {
    RedLightGamerRun run;
    run.controller->gamerTime = 3;  // before the first green: the countdown starts from here
    ASSERT_TRUE(run.RunToGreen(1, 10));
    ASSERT_TRUE(run.RunUntil([&] { return run.player->isTarget; }, 10));
    const double end = RedLightGamerRecords::FirstFor(run.records.targets, run.player);
    EXPECT_NEAR(end - run.records.greens[0], 3, 2 * kFrame);
    EXPECT_FALSE(run.player->isMoving);
    EXPECT_FALSE(run.doll->cycling()) << "the doll is done";
    for (Gamer* g : run.Living()) {
        if (!g->isCompleted) {
            EXPECT_TRUE(g->isTarget) << "contestant " << g->GetID();
        }
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Completed(); }, Controller::kMaxShotDelay + 0.1));
    EXPECT_FALSE(run.records.completions.front().isSuccess);
    EXPECT_TRUE(run.player->isDeath());
    const double shot = RedLightGamerRecords::FirstFor(run.records.attacks, run.player);
    EXPECT_GE(shot - end, kShotEarliest);
    EXPECT_LE(shot - end, kShotLatest);
    EXPECT_EQ(Controller::CompleteCount(), 0);
}

class CaughtThenAcross : public testing::TestWithParam<uint32_t> {};

// Caught at red a few steps short of the line and still running: the line is reached while the guards take aim,
// so the success is reported first and the failure when the shot lands, 1 to 3 s after the catch.
TEST_P(CaughtThenAcross, TheCrossingIsReportedFirstAndTheShotSecond) {
    RedLightGamerRun run({.seed = GetParam(), .completeCount = 0, .remote = {}, .iosTest = false, .author = {}});
    ASSERT_TRUE(run.RunToGreen(1, 10));
    run.PressAndDrag({0, 1});
    ASSERT_TRUE(run.RunUntil([&] { return run.GreenLeft() <= 0.2; }, 10));
    run.PutBeforeLine(2.5f);  // half a second of running left after red
    ASSERT_TRUE(run.RunToRed(1));
    ASSERT_TRUE(run.player->isTarget);
    const double caught = run.records.reds[0];
    ASSERT_TRUE(run.RunUntil([&] { return run.records.completions.size() >= 2; }, Controller::kMaxShotDelay + 0.1));
    EXPECT_TRUE(run.records.completions[0].isSuccess);
    EXPECT_FALSE(run.records.completions[1].isSuccess);
    EXPECT_LT(run.records.completionTimes[0] - caught, 1.0);
    const double shot = RedLightGamerRecords::FirstFor(run.records.attacks, run.player);
    EXPECT_EQ(shot, run.records.completionTimes[1]) << "the failure comes with the shot";
    EXPECT_GE(shot - caught, kShotEarliest);
    EXPECT_LE(shot - caught, kShotLatest);
    EXPECT_EQ(Controller::CompleteCount(), 1) << "the success counted, once";
    run.world.RunFor(1);
    EXPECT_EQ(run.records.completions.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(RedLightGamerRules, CaughtThenAcross, testing::Values(1u, 2u, 3u, 4u));

// A whole level played with care: every contestant caught is caught at the red of its own phase, and shot 1 to 3 s
// later; the guards only take aim (the player was never caught).
TEST(RedLightGamerRules, EveryContestantIsCaughtAtTheRedOfItsPhaseAndShotOneToThreeSecondsLater) {
    RedLightGamerRun::Options options;
    options.seed = 4;
    // Every contestant breaks the rule early, so the level holds many catches.
    options.author = [](eng::Scene& scene) {
        int i = 0;
        for (Gamer* g : scene.FindObjectsOfType<Gamer>()) g->failPhase = 1 + (i++ % 2);
    };
    RedLightGamerRun run(options);
    std::vector<int> phaseAtRed;
    int phase = 0;
    const eng::Subscription phases = EventManager::onGamePhaseChanged.Subscribe([&](int p) { phase = p; });
    const eng::Subscription reds = EventManager::onLightStateChanged.Subscribe([&](LightState l) {
        if (l == LightState::Red) phaseAtRed.push_back(phase);
    });
    ASSERT_TRUE(run.PlayWell(0.35, 120));
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    run.world.RunFor(Controller::kMaxShotDelay + 0.1);  // the shots already on their way land
    int caught = 0;
    for (const RedLightGamerRecords::Timed& t : run.records.targets) {
        auto* gamer = dynamic_cast<Gamer*>(t.agent);
        ASSERT_NE(gamer, nullptr) << "only contestants were caught";
        const double shot = RedLightGamerRecords::FirstFor(run.records.attacks, gamer);
        EXPECT_GE(shot - t.at, kShotEarliest) << gamer->GetID();
        EXPECT_LE(shot - t.at, kShotLatest) << gamer->GetID();
        EXPECT_TRUE(gamer->isDeath());
        const auto red = std::find(run.records.reds.begin(), run.records.reds.end(), t.at);
        if (red == run.records.reds.end()) continue;  // a panic after a shot
        ++caught;
        EXPECT_EQ(gamer->failPhase, phaseAtRed[static_cast<size_t>(red - run.records.reds.begin())]);
    }
    EXPECT_GE(caught, RedLightGamerScene::kContestants / 2);
    EXPECT_FALSE(run.player->isTarget);
    EXPECT_FALSE(run.player->isDeath());
}

// Standing still at every red and crossing within the 35 s of green wins, however many are shot around it.
TEST(RedLightGamerRules, APlayerWhoStandsAtEveryRedWinsEvenIfEveryContestantIsShot) {
    RedLightGamerRun::Options options;
    options.author = [](eng::Scene& scene) {
        for (Gamer* g : scene.FindObjectsOfType<Gamer>()) g->failPhase = 1;
    };
    RedLightGamerRun run(options);
    ASSERT_TRUE(run.PlayWell(0.35, 120));
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    EXPECT_EQ(run.records.completions.size(), 1u);
    EXPECT_EQ(Controller::CompleteCount(), 1);
    EXPECT_GT(run.controller->gamerTime, 0);
    EXPECT_TRUE(run.Living().empty()) << "the whole crowd was caught at the second red";
}

// From the press (pushed before the frame) to the character moved on screen, with the camera easing after it.
TEST(RedLightGamerRules, APressMovesTheCharacterOnScreenWithinTwoFrames) {
    RedLightGamerRun run;
    ASSERT_TRUE(run.RunToGreen(1, 10));
    run.world.RunFor(1);
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    const auto screen = [&] { return eng::Vec2(cam->WorldToScreenPoint(run.PlayerPosition())); };
    const eng::Vec2 before = screen();
    run.world.Step();
    ASSERT_LT(glm::distance(screen(), before), 0.01f) << "standing still, the view is at rest";
    eng::Input::PushPointer({eng::PointerEvent::Type::Down, 0, RedLightGamerRun::Thumb(), 0});
    int frames = 0;
    while (glm::distance(screen(), before) < 0.5f && frames < 10) {
        run.world.Step();
        ++frames;
    }
    std::printf("frames from the press to the character moving on screen: %d\n", frames);
    EXPECT_LE(frames, 2);
}

}  // namespace
}  // namespace vorn::test
