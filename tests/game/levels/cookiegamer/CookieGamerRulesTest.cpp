// The rules of carving the cookie as a contestant, played on the real scene: the start (the camera in, the
// player's 30 s, the hand for the body), the joystick steering the needle inside its area, a piece breaking on
// its fifth distinct sensor and every sensor counting once, the shake on every touch, the allowance over the
// centre (exactly the allowance safe, the frame past it cracking), the win a second after the last piece, the
// time running out (the body crying, the guards turning on the player and the level lost through them), the
// camera's settings given back, and the contestants' time end that would make the player a target.
#include "tests/game/levels/cookiegamer/CookieGamerRun.h"

#include "content/prefabs/PlayerGamerSugarPrefab.h"
#include "content/scenes/cookiegamer/CookieGamerLayout.h"
#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "game/combat/camera/CamStickControl.h"
#include "game/core/AnimParameters.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace vorn::test {
namespace {

constexpr double kFrame = TestWorld::kFrame;
// A routine's wait ends on the first frame at or after its time.
constexpr double kSlack = kFrame + 1e-6;

bool InState(const Agent& agent, std::string_view state) {
    const eng::Animator* a = agent.animator();
    return a != nullptr && a->IsInState(state);
}

int Count(const std::vector<CookiePiece*>& list, const CookiePiece* p) {
    return static_cast<int>(std::count(list.begin(), list.end(), p));
}

// Touches the first `n` points of piece `i`, one after another, lifting the needle off between them.
void TouchPoints(CookieGamerRun& run, int i, int n) {
    const std::vector<DetectCookieCollision*> points = run.PointsOf(i);
    for (int k = 0; k < n; ++k) {
        run.Touch(*points.at(static_cast<size_t>(k)));
        run.LiftNeedleOff();
    }
}

TEST(CookieGamerStart, TheCameraMovesInAndThenTheNeedleIsThePlayersForThirtySeconds) {
    CookieGamerRun run;
    ASSERT_NE(run.player, nullptr);
    ASSERT_NE(run.hand, nullptr);
    const double begun = eng::Time::time();
    EXPECT_EQ(run.controller->GetLevelKind(), LevelKind::Bonus);
    EXPECT_EQ(GameManager_Sugar_AsGamer::Instance.get().get(), run.controller);
    EXPECT_EQ(run.player->GetID(), Player_Gamer_Sugar::kID);
    EXPECT_EQ(Agent::Player.get().get(), run.player);
    EXPECT_FALSE(run.player->outline()->enabled());
    EXPECT_FALSE(run.hand->gameObject().activeSelf()) << "the body carves until play starts";
    ASSERT_NE(run.player->body(), nullptr);
    EXPECT_TRUE(run.player->body()->activeSelf());

    ASSERT_TRUE(run.RunUntil([&] { return !run.records.gameStarts.empty(); }, 2));
    EXPECT_NEAR(run.records.gameStarts.front() - begun, GameManager_Sugar_AsGamer::kIntroSeconds, kSlack);
    EXPECT_TRUE(run.controller->isStarted());
    EXPECT_TRUE(glm::all(glm::equal(CamStickControl::AimPos.get(), run.controller->camAimPosition->position())));
    EXPECT_EQ(CamStickControl::AimFOV.get(), run.controller->camFov);
    EXPECT_EQ(CamStickControl::LerpPosSpeed.get(), run.controller->camMoveLerpSpeed);
    EXPECT_FALSE(run.controller->isReady());

    ASSERT_TRUE(run.RunUntilReady());
    const double ready = eng::Time::time();
    EXPECT_NEAR(ready - run.records.gameStarts.front(),
                GameManager_Sugar_AsGamer::kMoveInSeconds + GameManager_Sugar_AsGamer::kTurnInSeconds, 2 * kSlack);
    EXPECT_TRUE(eng::Rotation::Equal(CamStickControl::AimRot.get(), run.controller->camAimPosition->rotation()));
    EXPECT_EQ(CamStickControl::LerpRotSpeed.get(), run.controller->camRotateLerpSpeed);
    EXPECT_FALSE(run.player->body()->activeSelf()) << "first person: the body is put away";
    EXPECT_TRUE(run.hand->gameObject().activeSelf());
    EXPECT_TRUE(glm::all(glm::equal(run.handPosition(), run.handStart())));
    ASSERT_FALSE(run.records.ticks.empty());
    EXPECT_EQ(run.records.ticks.front().team, Team::Player);
    EXPECT_EQ(run.records.ticks.front().value, GameManager_Sugar_AsGamer::kPlayerTime);
    EXPECT_TRUE(run.controller->playerTimerRunning());
    EXPECT_FALSE(run.controller->gamerTimerRunning());

    // The camera arrives over the cookie.
    run.RunFor(3);
    const eng::Camera* cam = CamStickControl::cam.get().get();
    ASSERT_NE(cam, nullptr);
    EXPECT_LT(glm::distance(cam->transform().position(), run.controller->camAimPosition->position()), 0.05f);
}

class Body : public testing::TestWithParam<bool> {};

// One of the two bodies is kept, the other destroyed: the iOS one with the iOS variants shown, else the main one.
// The kept one is the body the player shows, hides and animates.
TEST_P(Body, ThePlayerKeepsTheBodyForThePlatform) {
    const bool ios = GetParam();
    CookieGamerRun run({.seed = 1, .mapVariant = 0, .remote = {}, .iosTest = ios});
    eng::GameObject* body = run.player->body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->name(), ios ? PlayerGamerSugarPrefab::kIOSCharName : PlayerGamerSugarPrefab::kMainCharName);
    EXPECT_EQ(run.player->transform().Find(ios ? PlayerGamerSugarPrefab::kMainCharName
                                               : PlayerGamerSugarPrefab::kIOSCharName),
              nullptr)
        << "the other is gone";
    EXPECT_TRUE(body->transform().IsChildOf(run.player->transform()));
    EXPECT_TRUE(run.player->animator()->gameObject().transform().IsChildOf(body->transform()));
    ASSERT_NE(run.player->GetRandomDamageCollider(), nullptr);
    EXPECT_TRUE(run.player->GetRandomDamageCollider()->transform().IsChildOf(body->transform()));
}

INSTANTIATE_TEST_SUITE_P(CookieGamerStart, Body, testing::Bool(),
                         [](const auto& info) { return info.param ? "IOS" : "Main"; });

struct SteerCase {
    const char* name;
    eng::Vec2 stick;
    float seconds;
    eng::Vec3 moved;  // in metres, from the start
};

class Steering : public testing::TestWithParam<SteerCase> {};

// The deflection moves the needle at the hand's speed along the working area's axes, at the cookie's height,
// and never out of the area; a release stops it.
TEST_P(Steering, TheJoystickMovesTheNeedleInsideItsArea) {
    const SteerCase& c = GetParam();
    CookieGamerRun run({.seed = 2, .mapVariant = 0, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    const eng::Vec3 start = run.handPosition();
    run.Steer(c.stick);
    run.RunFor(c.seconds);
    run.Steer(eng::Vec2(0.0f));
    run.Step();
    const eng::Vec3 moved = run.handPosition() - start;
    EXPECT_NEAR(moved.x, c.moved.x, 0.003f);
    EXPECT_NEAR(moved.z, c.moved.z, 0.003f);
    EXPECT_FLOAT_EQ(moved.y, 0);
    run.RunFor(0.5);
    EXPECT_TRUE(glm::all(glm::equal(run.handPosition() - start, moved))) << "let go, the needle stays";
}

constexpr float kSpeed = CookieGamerLayout::kHandSpeed;
constexpr eng::Vec2 kBounds = CookieGamerLayout::kHandBounds;
INSTANTIATE_TEST_SUITE_P(
    CookieGamerRules, Steering,
    testing::Values(SteerCase{"Right", {1, 0}, 0.5f, {kSpeed * 0.5f, 0, 0}},
                    SteerCase{"AwayHalfway", {0, 0.5f}, 1, {0, 0, kSpeed * 0.5f}},
                    SteerCase{"BackLeft", {-0.6f, -0.8f}, 0.5f, {-0.6f * kSpeed * 0.5f, 0, -0.8f * kSpeed * 0.5f}},
                    // Held far longer than the area is wide: stopped at its edges.
                    SteerCase{"IntoTheCorner", {1, 1}, 6, {kBounds.x, 0, kBounds.y}},
                    SteerCase{"BackPastTheTin", {0, -1}, 6, {0, 0, -kBounds.y}}),
    [](const auto& info) { return std::string(info.param.name); });

class EveryShape : public testing::TestWithParam<int> {};

// More than four: the fifth distinct point breaks the piece off, the fourth does not. Broken off, it leaves the
// cookie under physics and falls off the tin.
TEST_P(EveryShape, APieceBreaksOffOnItsFifthDistinctPointNotItsFourth) {
    CookieGamerRun run({.seed = 4, .mapVariant = GetParam(), .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    CookiePiece* piece = run.piece(0);
    const eng::Vec3 before = piece->rb->transform().TransformPoint(eng::Vec3(0.0f));
    TouchPoints(run, 0, 4);
    EXPECT_EQ(piece->nodesTouched(), 4);
    EXPECT_FALSE(piece->IsFinished());
    EXPECT_TRUE(piece->rb->isKinematic());
    EXPECT_TRUE(run.records.finished.empty());

    run.Touch(*run.PointsOf(0).at(4));
    EXPECT_EQ(piece->nodesTouched(), 5);
    EXPECT_TRUE(piece->IsFinished());
    ASSERT_EQ(run.records.finished.size(), 1u);
    EXPECT_EQ(run.records.finished.front(), piece);
    EXPECT_FALSE(piece->rb->isKinematic());
    EXPECT_TRUE(piece->rb->useGravity());
    for (int i = 1; i < run.pieceCount(); ++i) EXPECT_FALSE(run.piece(i)->IsFinished()) << i;
    EXPECT_FALSE(run.cookie()->IsFinished());

    run.LiftNeedleOff();
    run.RunFor(1.5);
    const eng::Vec3 after = piece->rb->transform().TransformPoint(eng::Vec3(0.0f));
    EXPECT_LT(after.y, before.y - CookieGamerLayout::kTinHeight / 2) << "it fell off the tin";
    EXPECT_GT(after.y, -0.01f) << "onto the floor, not through it";
    EXPECT_FALSE(run.Completed());
}

INSTANTIATE_TEST_SUITE_P(CookieGamerRules, EveryShape, testing::Range(0, CookieGamerRoom::kMapVariants),
                         [](const auto& info) {
                             return std::string(CookieOutline::NameOf(CookieGamerRoom::ShapeOf(info.param)));
                         });

// A point is counted the first time only: it hides itself, and the needle back on its spot finds nothing.
TEST(CookieGamerRules, APointIsCountedOnce) {
    CookieGamerRun run({.seed = 5, .mapVariant = 1, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    CookiePiece* piece = run.piece(2);
    DetectCookieCollision* first = run.PointsOf(2).front();
    run.Touch(*first);
    EXPECT_TRUE(first->touchedAlready);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(piece->nodesTouched(), 1);
    for (int again = 0; again < 3; ++again) {
        run.LiftNeedleOff();
        run.PutNeedleAt(first->transform().position());
    }
    run.RunFor(0.5);  // resting on it
    EXPECT_EQ(piece->nodesTouched(), 1);
    run.Touch(*run.PointsOf(2).at(1));
    EXPECT_EQ(piece->nodesTouched(), 2);
}

// Every touch shakes the hand: "Shaking" on with the dust, off 0.3 s after the latest touch, the dust gone 0.3 s
// after that; a touch in between starts it all again.
TEST(CookieGamerRules, EveryTouchShakesTheHandUntilShortlyAfterTheLatest) {
    CookieGamerRun run({.seed = 6, .mapVariant = 0, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    eng::GameObject* dust = run.hand->handParticles.get();
    ASSERT_NE(dust, nullptr);
    EXPECT_FALSE(run.hand->isShaking());
    EXPECT_FALSE(dust->activeSelf());
    const std::vector<DetectCookieCollision*> points = run.PointsOf(0);
    run.Touch(*points.at(0));
    double touched = eng::Time::time();
    EXPECT_TRUE(run.hand->isShaking());
    EXPECT_TRUE(dust->activeSelf());
    run.Step(), run.Step();
    EXPECT_TRUE(run.hand->animator->IsInState("Shake")) << "the hand's animator trembles";
    run.RunFor(0.2);
    run.Touch(*points.at(1));  // a second touch 0.2 s in
    touched = eng::Time::time();
    run.RunUntil([&] { return !run.hand->isShaking(); }, 1);
    EXPECT_NEAR(eng::Time::time() - touched, CookieGameHand::kShakeSeconds, 2 * kSlack);
    EXPECT_TRUE(dust->activeSelf());
    run.RunUntil([&] { return !dust->activeSelf(); }, 1);
    EXPECT_NEAR(eng::Time::time() - touched, CookieGameHand::kShakeSeconds + CookieGameHand::kParticleSeconds,
                2 * kSlack);
    run.RunFor(0.3);
    EXPECT_TRUE(run.hand->animator->IsInState("Still"));
}

struct AllowanceCase {
    float seconds;
};

class OverTheCentre : public testing::TestWithParam<AllowanceCase> {};

// Frames of 1/64 s add up exactly: the needle rests on one of the centre's sensors for exactly the allowance and
// the cookie holds; the next frame takes it over and cracks the centre, and carving ends lost.
TEST_P(OverTheCentre, ExactlyTheAllowanceHoldsAndTheFramePastItCracks) {
    constexpr float kExactFrame = 1.0f / 64;
    CookieGamerRun run({.seed = 7, .mapVariant = 0, .remote = {}});
    run.controller->timeOverCenterCookieToLose = GetParam().seconds;
    ASSERT_TRUE(run.RunUntilReady());
    const DetectMiddleCookieCollision* sensor = run.centre()->detectMiddleCookieCollisions.front().get();
    run.hand->transform().SetPosition(sensor->transform().position());
    int frames = 0;
    while (!sensor->touchingNeedle() && frames++ < 8) run.StepBy(kExactFrame);
    ASSERT_TRUE(sensor->touchingNeedle());
    EXPECT_EQ(sensor->TimeOverCenter(), kExactFrame) << "counted from the frame it came in";
    const int allowed = static_cast<int>(std::lround(GetParam().seconds / kExactFrame));
    for (int f = 1; f < allowed; ++f) run.StepBy(kExactFrame);
    EXPECT_EQ(run.cookie()->NeedleTimeOverCenter(), GetParam().seconds);
    EXPECT_FALSE(run.cookie()->IsBroken());
    EXPECT_TRUE(run.controller->isReady());
    EXPECT_TRUE(run.hand->gameObject().activeSelf());

    run.StepBy(kExactFrame);
    EXPECT_TRUE(run.cookie()->IsBroken());
    EXPECT_TRUE(run.controller->isFinishing());
    EXPECT_FALSE(run.controller->isReady());
    for (const auto& fragment : run.centre()->centerCookies) EXPECT_FALSE(fragment->isKinematic());
    EXPECT_FALSE(run.hand->gameObject().activeSelf());
    EXPECT_TRUE(run.player->body()->activeSelf());
    EXPECT_TRUE(InState(*run.player, AnimParameters::Cry));
    EXPECT_FALSE(run.controller->playerTimerRunning());
    const double cracked = eng::Time::time();
    ASSERT_TRUE(run.RunUntil([&] { return !run.records.playerBecameTarget.empty(); }, 2));
    EXPECT_NEAR(run.records.playerBecameTarget.front() - cracked, GameManager_Sugar_AsGamer::kFinishSeconds, kSlack);
    EXPECT_FALSE(run.Completed()) << "the guards end it";
    // Cracked, the fragments hopped up and have come down on the tin again, tipped against each other.
    const float lid = CookieGamerLayout::kCookie.y;
    for (const auto& fragment : run.centre()->centerCookies) {
        const float y = fragment->worldCenterOfMass().y;
        EXPECT_GT(y, lid) << "on the tin, not through it";
        EXPECT_LT(y, lid + 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(CookieGamerRules, OverTheCentre,
                         testing::Values(AllowanceCase{3}, AllowanceCase{1.5f}, AllowanceCase{0.5f}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.seconds * 10)) + "Tenths";
                         });

// The time over the centre is never given back: short rests add up to the crack.
TEST(CookieGamerRules, ShortRestsOnTheCentreAddUp) {
    CookieGamerRun run({.seed = 8, .mapVariant = 2, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    const DetectMiddleCookieCollision* sensor = run.centre()->detectMiddleCookieCollisions.front().get();
    for (int rest = 0; rest < 3; ++rest) {
        run.PutNeedleAt(sensor->transform().position());
        run.RunFor(0.9);
        run.LiftNeedleOff();
        run.RunFor(0.5);
    }
    EXPECT_GT(run.cookie()->NeedleTimeOverCenter(), 2.6f);
    EXPECT_FALSE(run.cookie()->IsBroken());
    run.PutNeedleAt(sensor->transform().position());
    ASSERT_TRUE(run.RunUntil([&] { return run.cookie()->IsBroken(); }, 0.5));
    EXPECT_GT(run.cookie()->NeedleTimeOverCenter(), run.controller->timeOverCenterCookieToLose);
}

// Every piece off wins a second later, with the body dancing; nothing ends carving a second time.
TEST(CookieGamerRules, TheLastPieceOffWinsOneSecondLater) {
    CookieGamerRun run({.seed = 9, .mapVariant = 3, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    for (int i = 0; i < run.pieceCount(); ++i) TouchPoints(run, i, CookiePiece::kNodesToBreak + 1);
    ASSERT_EQ(static_cast<int>(run.records.finished.size()), run.pieceCount());
    EXPECT_TRUE(run.cookie()->IsFinished());
    const double last = run.records.finishedTimes.back();
    EXPECT_TRUE(run.controller->isFinishing());
    EXPECT_FALSE(run.hand->gameObject().activeSelf());
    EXPECT_TRUE(run.player->body()->activeSelf());
    EXPECT_TRUE(InState(*run.player, AnimParameters::Dance));
    const float variation = run.player->animator()->GetFloat(AnimParameters::variation);
    EXPECT_GE(variation, 0);
    EXPECT_LE(variation, Player_Gamer_Sugar::kDanceVariations);
    EXPECT_EQ(variation, std::floor(variation));

    // A piece broken off again (a further point) before the win is reported changes nothing.
    run.piece(0)->TouchedNode();
    EXPECT_EQ(Count(run.records.finished, run.piece(0)), 2);
    ASSERT_TRUE(run.RunUntil([&] { return run.Completed(); }, 2));
    EXPECT_NEAR(run.records.completionTimes.front() - last, GameManager_Sugar_AsGamer::kFinishSeconds, 2 * kSlack);
    EXPECT_TRUE(run.records.completions.front().isSuccess);
    EXPECT_TRUE(run.player->isCompleted());
    run.RunFor(GameManager_Sugar_AsGamer::kPlayerTime + 2);
    EXPECT_EQ(run.records.completions.size(), 1u);
    EXPECT_TRUE(run.records.timerEnds.empty()) << "the player's time stopped at the win";
    EXPECT_TRUE(run.records.playerBecameTarget.empty());
    EXPECT_EQ(run.records.playerDeaths, 0);
}

// Out of time: the body is back, crying; the guards turn on the player and shoot, and the player's death is the
// level lost. The player's own time end is the level's business: the player does not make itself a target.
TEST(CookieGamerRules, WhenTimeRunsOutTheBodyCriesAndTheGuardsShootThePlayer) {
    CookieGamerRun run({.seed = 10, .mapVariant = 1, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    const double ready = eng::Time::time();
    ASSERT_TRUE(
        run.RunUntil([&] { return !run.records.timerEnds.empty(); }, GameManager_Sugar_AsGamer::kPlayerTime + 1));
    EXPECT_EQ(run.records.timerEnds.front(), Team::Player);
    EXPECT_NEAR(run.records.timerEndTimes.front() - ready, GameManager_Sugar_AsGamer::kPlayerTime, 0.1);
    EXPECT_EQ(run.records.ticks.back().value, 0);
    EXPECT_TRUE(run.player->body()->activeSelf());
    EXPECT_FALSE(run.hand->gameObject().activeSelf());
    EXPECT_TRUE(InState(*run.player, AnimParameters::Cry));
    EXPECT_FALSE(run.cookie()->IsBroken());
    EXPECT_FALSE(run.player->isTarget);
    EXPECT_FALSE(run.player->outline()->enabled());
    const double end = eng::Time::time();

    ASSERT_FALSE(run.guards.empty());
    ASSERT_TRUE(run.RunUntil(
        [&] {
            return std::all_of(run.guards.begin(), run.guards.end(), [&](const eng::Ref<VornSoldier>& g) {
                return g->isAiming() && g->aimTarget() == run.player;
            });
        },
        3));
    EXPECT_GE(eng::Time::time() - end, 1.0) << "each guard takes a moment to raise the rifle";
    ASSERT_EQ(run.records.playerBecameTarget.size(), 1u);
    EXPECT_NEAR(run.records.playerBecameTarget.front() - end, GameManager_Sugar_AsGamer::kFinishSeconds, kSlack);
    ASSERT_TRUE(run.RunUntil([&] { return run.Completed(); }, 8));
    EXPECT_FALSE(run.records.completions.front().isSuccess);
    EXPECT_TRUE(run.player->isDeath());
    EXPECT_EQ(run.records.playerDeaths, 1);
}

// The camera's settings from before the close-up come back: at half the close-up's speeds when carving ends, and
// the speeds as they were once the level completes.
TEST(CookieGamerRules, TheCamerasSettingsAreGivenBack) {
    CookieGamerRun run({.seed = 11, .mapVariant = 0, .remote = {}});
    const eng::Vec3 pos = CamStickControl::AimPos;
    const eng::Quat rot = CamStickControl::AimRot;
    const float fov = CamStickControl::AimFOV;
    const float posSpeed = CamStickControl::LerpPosSpeed, rotSpeed = CamStickControl::LerpRotSpeed;
    ASSERT_TRUE(run.RunUntilReady());
    EXPECT_TRUE(glm::all(glm::equal(run.controller->initialCameraPosition(), pos)));
    EXPECT_TRUE(eng::Rotation::Equal(run.controller->initialCameraRotation(), rot));
    EXPECT_EQ(run.controller->initialCameraFov(), fov);
    EXPECT_EQ(run.controller->initialCameraMoveLerpSpeed(), posSpeed);
    EXPECT_EQ(run.controller->initialCameraRotateLerpSpeed(), rotSpeed);

    for (int i = 0; i < run.pieceCount(); ++i) TouchPoints(run, i, CookiePiece::kNodesToBreak + 1);
    ASSERT_TRUE(run.controller->isFinishing());
    run.RunFor(GameManager_Sugar_AsGamer::kFinishSeconds - 0.1);
    EXPECT_EQ(CamStickControl::AimFOV.get(), run.controller->camFov) << "still in close for the dance";
    ASSERT_TRUE(run.RunUntil([&] { return run.Completed(); }, 1));
    EXPECT_TRUE(glm::all(glm::equal(CamStickControl::AimPos.get(), pos)));
    EXPECT_TRUE(eng::Rotation::Equal(CamStickControl::AimRot.get(), rot));
    EXPECT_EQ(CamStickControl::AimFOV.get(), fov);
    EXPECT_EQ(CamStickControl::LerpPosSpeed.get(), posSpeed);
    EXPECT_EQ(CamStickControl::LerpRotSpeed.get(), rotSpeed);
    EXPECT_FALSE(run.controller->isStarted());
    EXPECT_FALSE(run.controller->isReady());
}

// Between the end of carving and the guards' shots the camera eases back at half the close-up's speeds.
TEST(CookieGamerRules, AfterALossTheCameraEasesBackAtHalfSpeed) {
    CookieGamerRun run({.seed = 12, .mapVariant = 0, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    run.PutNeedleAt(run.centre()->detectMiddleCookieCollisions.front()->transform().position());
    ASSERT_TRUE(run.RunUntil([&] { return !run.records.playerBecameTarget.empty(); }, 6));
    EXPECT_TRUE(glm::all(glm::equal(CamStickControl::AimPos.get(), run.controller->initialCameraPosition())));
    EXPECT_FLOAT_EQ(CamStickControl::LerpPosSpeed, run.controller->camMoveLerpSpeed * 0.5f);
    EXPECT_FLOAT_EQ(CamStickControl::LerpRotSpeed, run.controller->camRotateLerpSpeed * 0.5f);
    ASSERT_TRUE(run.RunUntil([&] { return run.Completed(); }, 8));
    EXPECT_EQ(CamStickControl::LerpPosSpeed.get(), run.controller->initialCameraMoveLerpSpeed());
}

// Were the contestants' time to end (this level runs only the player's), the player would become the guards'
// target: the hand put away, a red outline, the guards' aim.
TEST(CookieGamerRules, TheContestantsTimeEndMakesAnUnfinishedPlayerATarget) {
    CookieGamerRun run({.seed = 13, .mapVariant = 0, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    EventManager::Fire_onTimerEnd(Team::Gamer);
    EXPECT_TRUE(run.player->isTarget);
    EXPECT_FALSE(run.hand->gameObject().activeSelf());
    const eng::Outline* outline = run.player->outline();
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(outline->OutlineColor(), eng::Color(1, 0, 0, Player_Gamer_Sugar::kTargetAlpha));
    EXPECT_EQ(outline->OutlineWidth(), Player_Gamer_Sugar::kTargetOutlineWidth);
    EXPECT_EQ(std::count(run.records.aims.begin(), run.records.aims.end(), run.player), 1);
    EXPECT_EQ(std::count(run.records.targets.begin(), run.records.targets.end(), run.player), 1);
    run.Step();
    for (const eng::Ref<VornSoldier>& g : run.guards) EXPECT_EQ(g->aimTarget(), run.player);
}

}  // namespace
}  // namespace vorn::test
