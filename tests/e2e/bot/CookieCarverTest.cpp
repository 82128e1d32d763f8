// The bot's pieces for the sugar cookie carved as a contestant, on their own: the steering that bends round the
// centre's sensors, the thumb that turns a wanted deflection into pointer events the real joystick answers with
// that deflection, and the carver's choices on the real scene (nothing before the needle shows, the nearest dot
// first and then on round the shape, the middle for the innocent, where it lets go).
#include "app/autoplay/CookieCarver.h"
#include "app/autoplay/JoystickPilot.h"
#include "app/autoplay/SceneScan.h"
#include "engine/input/Input.h"
#include "tests/game/levels/cookiegamer/CookieGamerRun.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <string>

namespace vorn::test {
namespace {

using app::CookieCarver;
using app::JoystickPilot;

struct DetourCase {
    const char* name;
    float offset;  // how far the keep-out sits off the straight line, metres
};

class Detour : public testing::TestWithParam<DetourCase> {};

// Driven at a steady speed along what it says, the needle reaches a target beyond a keep-out without entering
// it, and straight on when the keep-out is out of the way.
TEST_P(Detour, TheNeedleGoesRoundAKeepOutToItsTarget) {
    const eng::Vec2 target(0.1f, 0);
    const CookieCarver::Keepout keepout{{0.05f, GetParam().offset}, 0.02f};
    eng::Vec2 needle(0.0f);
    float nearest = 1;
    constexpr float kStep = 0.07f / 60;  // the hand's speed at full deflection, a frame of it
    for (int frame = 0; frame < 600 && glm::distance(needle, target) > 0.002f; ++frame) {
        needle += CookieCarver::SteerToward(needle, target, {keepout}) * kStep;
        nearest = std::min(nearest, glm::distance(needle, keepout.at));
    }
    EXPECT_LT(glm::distance(needle, target), 0.002f) << "it got there";
    EXPECT_GT(nearest, keepout.reach - CookieCarver::kCentreClearance) << "and never touched the sensor";
}

INSTANTIATE_TEST_SUITE_P(CookieCarver, Detour,
                         testing::Values(DetourCase{"DeadAhead", 0}, DetourCase{"ALittleLeft", 0.004f},
                                         DetourCase{"ALittleRight", -0.006f}, DetourCase{"Aside", 0.03f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CookieCarver, FullDeflectionFarOffAndSlowerOnTheWayIn) {
    const eng::Vec2 far = CookieCarver::SteerToward({0, 0}, {0, 0.1f}, {});
    EXPECT_NEAR(far.x, 0, 1e-6f);
    EXPECT_NEAR(far.y, 1, 1e-6f);
    const eng::Vec2 near = CookieCarver::SteerToward({0, 0}, {-CookieCarver::kSlowDistance / 2, 0}, {});
    EXPECT_NEAR(near.x, -0.5f, 1e-5f);
    const eng::Vec2 closest = CookieCarver::SteerToward({0, 0}, {0.001f, 0}, {});
    EXPECT_NEAR(closest.x, CookieCarver::kMinDeflection, 1e-5f);
    EXPECT_EQ(CookieCarver::SteerToward({0.02f, 0.02f}, {0.02f, 0.02f}, {}), eng::Vec2(0.0f));
}

class ThumbOnTheJoystick : public testing::TestWithParam<eng::Vec2> {};

// The deflection the real joystick reports, past its dead zone, is the one the thumb was asked for; letting go
// stops the needle.
TEST_P(ThumbOnTheJoystick, GivesTheDeflectionAskedFor) {
    CookieGamerRun run({.seed = 1, .mapVariant = 0, .remote = {}});
    ASSERT_TRUE(run.RunUntilReady());
    const EasyJoystick& joystick = *run.player->joystick();
    ASSERT_GT(joystick.deadZone, 0) << "the case is the dead zone's too";
    JoystickPilot thumb;
    const auto push = [](eng::PointerEvent::Type type, eng::Vec2 at) {
        eng::PointerEvent e;
        e.type = type;
        e.position = at;
        eng::Input::PushPointer(e);
    };
    for (int frame = 0; frame < 30; ++frame) {
        thumb.Fly(joystick, {true, GetParam()}, push);
        run.Step();
    }
    EXPECT_TRUE(joystick.isDragging());
    EXPECT_NEAR(joystick.Deflection().x, GetParam().x, 0.02f);
    EXPECT_NEAR(joystick.Deflection().y, GetParam().y, 0.02f);
    EXPECT_NEAR(run.player->handMovement().x, GetParam().x, 0.02f);
    EXPECT_NEAR(run.player->handMovement().z, GetParam().y, 0.02f);
    EXPECT_TRUE(thumb.Fly(joystick, {}, push)) << "the lift is an event";
    run.Step();
    EXPECT_FALSE(thumb.down());
    EXPECT_EQ(run.player->handMovement(), eng::Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(JoystickPilot, ThumbOnTheJoystick,
                         testing::Values(eng::Vec2(1, 0), eng::Vec2(0, 0.5f), eng::Vec2(-0.3f, -0.4f),
                                         eng::Vec2(0.45f, 0.1f)),
                         [](const auto& info) {
                             const auto hundredths = [](float v) {
                                 return (v < 0 ? "Minus" : "") + std::to_string(std::lround(std::abs(v) * 100));
                             };
                             return "X" + hundredths(info.param.x) + "Y" + hundredths(info.param.y);
                         });

float AngleOnCookie(const CookieGamerRun& run, const eng::Component& dot) {
    const eng::Vec3 d = dot.transform().position() - run.cookie()->transform().position();
    return std::atan2(d.z, d.x);
}

TEST(CookieCarver, WaitsForTheNeedleThenGoesForTheNearestDotAndOnRoundTheShape) {
    CookieGamerRun run({.seed = 2, .mapVariant = 2, .remote = {}});
    app::SceneScan scan;
    CookieCarver carver;
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    EXPECT_FALSE(carver.Decide(scan, scene, false).hold) << "no needle yet";
    ASSERT_TRUE(run.RunUntilReady());
    const JoystickPilot::Wish wish = carver.Decide(scan, scene, false);
    ASSERT_TRUE(wish.hold);
    const DetectCookieCollision* first = carver.target();
    ASSERT_NE(first, nullptr);
    float nearest = 1;
    for (int i = 0; i < run.pieceCount(); ++i) {
        for (const DetectCookieCollision* p : run.PointsOf(i)) {
            nearest = std::min(nearest, glm::distance(p->transform().position(), run.handPosition()));
        }
    }
    EXPECT_FLOAT_EQ(glm::distance(first->transform().position(), run.handPosition()), nearest);
    const eng::Vec3 to = first->transform().position() - run.handPosition();
    EXPECT_GT(glm::dot(glm::normalize(wish.stick), glm::normalize(eng::Vec2(to.x, to.z))), 0.99f);

    // Touched, the dot is done with: the next one on round the shape.
    float previous = AngleOnCookie(run, *first);
    for (int k = 0; k < 5; ++k) {
        run.Touch(*carver.target());
        carver.Decide(scan, scene, false);
        const float angle = AngleOnCookie(run, *carver.target());
        float step = angle - previous;
        if (step < 0) step += 2 * 3.14159265f;
        EXPECT_GT(step, 0);
        EXPECT_LT(step, 0.6f) << "the next dot round, not one across the shape";
        previous = angle;
    }
}

TEST(CookieCarver, TheInnocentTakesTheNeedleToTheMiddleAndLetsGoThere) {
    CookieGamerRun run({.seed = 3, .mapVariant = 0, .remote = {}});
    app::SceneScan scan;
    CookieCarver carver;
    eng::Scene& scene = eng::SceneManager::GetActiveScene();
    ASSERT_TRUE(run.RunUntilReady());
    const JoystickPilot::Wish wish = carver.Decide(scan, scene, true);
    ASSERT_TRUE(wish.hold);
    const eng::Vec3 middle = run.centre()->detectMiddleCookieCollisions.front()->transform().position();
    const eng::Vec3 to = middle - run.handPosition();
    EXPECT_GT(glm::dot(glm::normalize(wish.stick), glm::normalize(eng::Vec2(to.x, to.z))), 0.99f);
    run.PutNeedleAt(middle);
    EXPECT_FALSE(carver.Decide(scan, scene, true).hold);
    EXPECT_TRUE(carver.rested());
    run.PutNeedleAt(run.handStart());
    EXPECT_FALSE(carver.Decide(scan, scene, true).hold) << "once let go, it stays off the stick";
}

}  // namespace
}  // namespace vorn::test
