// Tween timing: durations against the time scale, easing, delays, loops and
// the transform tweens.
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace {

using eng::Ease;
using eng::Tweens;
using eng::Vec3;
using ::testing::ElementsAre;
using vorn::test::ExpectNear;

// Gives the tests their suite name; everything else comes from the shared fixture.
class Tween : public vorn::test::TweenFixture {};

// A scaled tween needs 60 / scale frames for its second: 120 at 0.5 and 30 at 2. An unscaled one
// takes 60 whatever the scale, even at 0.
TEST_F(Tween, AMoveLandsExactlyOnItsEndAfterItsDurationOnTheTweensClock) {
    struct Case {
        float scale;
        bool unscaled;
        int frames;  // for one second at 60 frames a second
    };
    const Vec3 to(4, -2, 9);
    for (const Case& c : {Case{1.0f, false, 60}, Case{0.5f, false, 120}, Case{2.0f, false, 30}, Case{0.5f, true, 60},
                          Case{0.0f, true, 60}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.unscaled ? " unscaled" : ""));
        eng::Time::SetTimeScale(c.scale);
        // The previous case left the coin on the end point, where a new move would have no
        // distance to cover.
        t.SetPosition(Vec3(0));
        int completed = 0;
        const auto tween = Tweens::Move(t, to, 1.0f).SetUnscaled(c.unscaled).OnComplete([&] { ++completed; });
        // Stops one frame short, so a tween that ends early is caught as well as one that ends
        // late.
        world.Step(c.frames - 1);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_NE(t.position(), to);
        world.Step();
        EXPECT_EQ(t.position(), to);  // exactly, not nearly
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(Tween, AScaledTweenStandsStillWhileTimeIsStopped) {
    eng::Time::SetTimeScale(0.0f);
    const auto tween = Tweens::Move(t, Vec3(1, 0, 0), 0.1f);
    // Ten seconds of frames, a hundred times the duration. None of it may be saved up: once time
    // runs again, the tween still needs its full 6 frames.
    world.Step(600);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(t.position(), Vec3(0));
    eng::Time::SetTimeScale(1.0f);
    EXPECT_EQ(FramesUntilDone(tween), 6);
}

TEST_F(Tween, TheEaseShapesTheWayThere) {
    struct Case {
        Ease ease;
        float halfway;  // fraction of the way after half the duration
    };
    // Over a distance of 8 the halfway positions are 4, 6 and 1.
    for (const Case& c : {Case{Ease::Linear, 0.5f}, Case{Ease::OutQuad, 0.75f}, Case{Ease::InCubic, 0.125f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        t.SetPosition(Vec3(0));
        Tweens::Move(t, Vec3(8, 0, 0), 1.0f).SetEase(c.ease);
        world.Step(30);
        EXPECT_NEAR(t.position().x, 8 * c.halfway, 1e-3f);
        world.Step(30);
        EXPECT_EQ(t.position(), Vec3(8, 0, 0));
    }
}

TEST_F(Tween, OutBackOvershootsTheTargetAndSettlesOnIt) {
    float furthest = 0;
    // The update callback runs after the position is written, so it sees the current frame's
    // value. An overshoot of 3 peaks near 1.25, above the 1.2 asked for below.
    Tweens::Move(t, Vec3(1, 0, 0), 1.0f).SetEase(Ease::OutBack, 3.0f).OnUpdate([&] {
        furthest = std::max(furthest, t.position().x);
    });
    world.Step(60);
    EXPECT_GT(furthest, 1.2f);
    EXPECT_EQ(t.position(), Vec3(1, 0, 0));
}

TEST_F(Tween, UpdatesComeEveryFrameAndCompletionOnceAfterTheLastOne) {
    std::vector<float> values;
    // Three frames from 0 to 30 give 10, 20 and 30. The first note reads "update 1" because the
    // setter has stored its value before OnUpdate runs, and completion already sees the final 30.
    const auto tween = Tweens::Value(0, 30, 3 * kFrame, [&](float v) {
                           values.push_back(v);
                       }).OnUpdate([&] {
                             Note("update " + std::to_string(values.size()));
                         }).OnComplete([&] { Note("complete at " + std::to_string(values.back())); });
    // Seven frames more than the tween needs, to show that nothing is called after completion.
    world.Step(10);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 10, 1e-3f);
    EXPECT_NEAR(values[1], 20, 1e-3f);
    EXPECT_EQ(values[2], 30);
    EXPECT_THAT(Take(), ElementsAre("update 1", "update 2", "update 3", "complete at 30.000000"));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(Tween, ZeroDurationJumpsToTheEndOnTheNextUpdate) {
    const auto tween =
        Tweens::Move(t, Vec3(3, 3, 3), 0).OnUpdate([&] { Note("update"); }).OnComplete([&] { Note("complete"); });
    EXPECT_EQ(t.position(), Vec3(0));  // not at creation
    world.Step();
    EXPECT_EQ(t.position(), Vec3(3, 3, 3));
    EXPECT_FALSE(tween.IsActive());
    // The extra frames would show a callback that ran a second time.
    world.Step(3);
    EXPECT_THAT(Take(), ElementsAre("update", "complete"));
}

TEST_F(Tween, ADelayHoldsTheTweenAndItsStartValueIsReadWhenItEnds) {
    const auto tween = Tweens::Move(t, Vec3(10, 0, 0), 1.0f).SetDelay(0.5f).OnUpdate([&] { Note("update"); });
    world.Step(10);
    t.SetPosition(Vec3(6, 0, 0));  // moved by something else while the tween waits
    // Together 29 of the delay's 30 frames, so the tween must still be waiting and must not have
    // written the coin's position.
    world.Step(19);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(t.position(), Vec3(6, 0, 0));
    EXPECT_TRUE(tween.IsActive());

    world.Step(1 + 30);  // the delay ends, then half the tween
    // Halfway from 6 to 10. A start value read at creation would have given 5.
    EXPECT_NEAR(t.position().x, 8, 1e-3f);
    EXPECT_EQ(FramesUntilDone(tween), 30);
    EXPECT_EQ(t.position(), Vec3(10, 0, 0));
}

TEST_F(Tween, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        eng::LoopType type;
        std::vector<float> atPassEnds;  // the value after each 30-frame pass
        float final;
    };
    // When a pass ends and another follows, Restart already shows the new pass's start value, so
    // only the last pass is seen ending at 1. Yoyo turns around instead, so two passes finish at 0
    // and three at 1.
    const std::vector<Case> cases = {
        {3, eng::LoopType::Restart, {0, 0, 1}, 1},  // each new pass jumps back to the start
        {2, eng::LoopType::Yoyo, {1, 0}, 0},
        {3, eng::LoopType::Yoyo, {1, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type));
        float value = -1;
        int completed = 0;
        const auto tween =
            Tweens::Value(0, 1, 0.5f, [&](float v) { value = v; }).SetLoops(c.loops, c.type).OnComplete([&] {
                ++completed;
            });
        world.Step(15);
        EXPECT_NEAR(value, 0.5f, 1e-3f);
        for (size_t pass = 0; pass < c.atPassEnds.size(); ++pass) {
            // The first pass already ran 15 of its 30 frames for the midpoint check above.
            world.Step(pass == 0 ? 15 : 30);
            EXPECT_NEAR(value, c.atPassEnds[pass], 1e-3f) << "pass " << pass;
            // Completion belongs to the whole tween, not to a pass, so the count stays 0 until the
            // last one.
            EXPECT_EQ(completed, pass + 1 == c.atPassEnds.size() ? 1 : 0) << "pass " << pass;
        }
        EXPECT_EQ(value, c.final);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(Tween, EndlessYoyoKeepsGoingInsideItsRange) {
    // Both start outside the range on the far side, so the first value replaces them.
    float low = 2, high = -1;
    const auto tween = Tweens::Value(0, 1, 0.25f, [&](float v) {
                           low = std::min(low, v);
                           high = std::max(high, v);
                       }).SetLoops(-1, eng::LoopType::Yoyo);
    // A pass takes 15 frames, so this covers more than 60 turns. The two checks below fail if an
    // end is not reached and also if it is passed.
    world.Step(1000);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(low, 0, 1e-3f);
    EXPECT_NEAR(high, 1, 1e-3f);
}

TEST_F(Tween, TransformTweensWriteTheirOwnChannel) {
    auto* parent = eng::GameObject::Create("Parent");
    // The offset makes world and local positions differ: a coin at local zero stands at x = 10, so
    // mixing up Move and MoveLocal would show.
    parent->transform().SetPosition(Vec3(10, 0, 0));
    t.SetParent(&parent->transform(), false);
    const eng::Quat turned = eng::Rotation::Euler(0, 90, 0);
    struct Case {
        const char* name;
        // A function rather than a finished tween, so the tween is made only after the loop has
        // reset the coin.
        std::function<eng::TweenHandle()> start;
        std::function<bool()> atHalf, atEnd;
    };
    const std::vector<Case> cases = {
        {"Move", [&] { return Tweens::Move(t, Vec3(14, 0, 0), 1.0f); },
         [&] { return glm::distance(t.position(), Vec3(12, 0, 0)) < 1e-3f; },
         [&] { return t.position() == Vec3(14, 0, 0); }},
        {"MoveLocal", [&] { return Tweens::MoveLocal(t, Vec3(0, 2, 0), 1.0f); },
         [&] { return glm::distance(t.position(), Vec3(10, 1, 0)) < 1e-3f; },
         [&] { return t.localPosition() == Vec3(0, 2, 0); }},
        {"Scale", [&] { return Tweens::Scale(t, Vec3(3, 3, 3), 1.0f); },
         [&] { return glm::distance(t.localScale(), Vec3(2, 2, 2)) < 1e-3f; },
         [&] { return t.localScale() == Vec3(3, 3, 3); }},
        {"Rotate", [&] { return Tweens::Rotate(t, turned, 1.0f); },
         [&] { return std::abs(eng::Rotation::Angle(t.rotation(), turned) - 45) < 0.1f; },
         [&] { return eng::Rotation::Equal(t.rotation(), turned); }},
        {"Path",
         [&] {
             // The path begins at the coin's own position, x = 10: 3 m to the first point and 4 m
             // up to the second. Half of 7 m is 3.5 m, hence y = 0.5 at half time.
             return Tweens::Path(t, {Vec3(13, 0, 0), Vec3(13, 4, 0)}, 1.0f);
         },
         [&] { return glm::distance(t.position(), Vec3(13, 0.5f, 0)) < 1e-3f; },
         [&] { return t.position() == Vec3(13, 4, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, since a tween here writes only one part of the transform and
        // leaves its end value behind.
        t.SetLocalPosition(Vec3(0));
        t.SetLocalRotation(eng::Rotation::Identity);
        t.SetLocalScale(Vec3(1));
        const auto tween = c.start();
        world.Step(30);
        EXPECT_TRUE(c.atHalf());
        // The other half of the 60 frames; a tween that ended early or late gives another number.
        EXPECT_EQ(FramesUntilDone(tween), 30);
        EXPECT_TRUE(c.atEnd());
    }
}

}  // namespace
