// How tweens end: with their target, by Kill, from inside their own callbacks,
// and with the world that ran them.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>

namespace {

using eng::TweenHandle;
using eng::Tweens;
using eng::Vec3;
using ::testing::ElementsAre;

class TweenLifetime : public vorn::test::TweenFixture {
protected:
    // A move that journals its callbacks under `name`.
    TweenHandle NotedMove(const std::string& name, Vec3 to, float duration) {
        // The name is captured by value because the callbacks run in later frames, after this call
        // has returned.
        return Tweens::Move(t, to, duration)
            .OnUpdate([this, name] { Note(name + " update"); })
            .OnComplete([this, name] { Note(name + " complete"); });
    }
};

TEST_F(TweenLifetime, ATargetDestroyedMidwayStopsItsTweensWithoutCallbacks) {
    auto* label = eng::GameObject::Create("Label");
    int counterUpdates = 0;
    const auto move = NotedMove("move", Vec3(5, 0, 0), 1.0f);
    // A value tween writes through its function and has no object of its own, so SetTarget is what
    // ties its life to the label.
    const auto counter = Tweens::Value(0, 100, 1.0f, [&](float) { ++counterUpdates; }).SetTarget(*label);
    world.Step(10);
    // Drops the updates noted so far, so whatever appears later came after the destruction.
    Take();
    const int countedBefore = counterUpdates;

    eng::Destroy(coin);
    eng::Destroy(label);
    // No frame has run since Destroy: the handles and the count must reflect it at once.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(counter.IsActive());
    EXPECT_EQ(Tweens::Count(), 0u);
    world.Step(120);  // the objects are freed meanwhile; ASan catches any later write
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(counterUpdates, countedBefore);
    // Killing with completion once the target is gone still calls nothing.
    eng::TweenHandle(move).Kill(true);
    EXPECT_TRUE(Take().empty());
}

// The delay lasts 30 frames and the coin goes after 10. The next 60 frames pass the moment when
// the start position would have been read from it.
TEST_F(TweenLifetime, ATargetThatDiesDuringTheDelayIsNeverRead) {
    const auto move = NotedMove("move", Vec3(5, 0, 0), 0.2f).SetDelay(0.5f);
    world.Step(10);
    eng::Destroy(coin);
    world.Step(60);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenLifetime, DestroyingTheTargetFromItsOwnUpdateSkipsCompletion) {
    // With no duration, the only update and the completion fall in the same frame, so the target
    // disappears between the two.
    Tweens::Move(t, Vec3(1, 0, 0), 0.0f).OnUpdate([this] { eng::Destroy(coin); }).OnComplete([this] {
        Note("complete");
    });
    world.Step(2);
    EXPECT_TRUE(Take().empty());
}

// Killing with completion writes the end value, then runs the update callback and the complete
// callback in that order. On a tween that has already ended it does nothing.
TEST_F(TweenLifetime, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
    auto move = NotedMove("move", Vec3(6, 0, 0), 1.0f);
    world.Step(20);
    Take();
    move.Kill(true);
    EXPECT_EQ(t.position(), Vec3(6, 0, 0));
    EXPECT_THAT(Take(), ElementsAre("move update", "move complete"));
    move.Kill(true);
    world.Step(60);
    EXPECT_TRUE(Take().empty());

    // A plain kill leaves the value where it was.
    auto back = NotedMove("back", Vec3(0), 1.0f);
    // Half of the 60 frames from x = 6 to 0, so the plain kill must leave x at 3.
    world.Step(30);
    Take();
    back.Kill();
    world.Step(60);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(t.position().x, 3, 1e-3f);
}

TEST_F(TweenLifetime, KillWithCompletionDuringTheDelayStillStartsFromTheCurrentValue) {
    // Starts outside the tween's range, so a final 0 proves that the setter really ran.
    float last = -1;
    auto grow = Tweens::Scale(t, Vec3(4), 1.0f).SetDelay(1.0f);
    auto yoyo = Tweens::Value(0, 1, 1.0f, [&](float v) { last = v; }).SetLoops(2, eng::LoopType::Yoyo).SetDelay(1);
    // Both tweens wait for 60 frames, so neither has begun when it is killed. Completion must then
    // take the start value first and work out the end from it.
    world.Step(5);
    grow.Kill(true);
    yoyo.Kill(true);
    EXPECT_EQ(t.localScale(), Vec3(4));
    EXPECT_EQ(last, 0);  // an even yoyo ends where it began
}

TEST_F(TweenLifetime, KillAllTakesEveryTweenOfOneTargetOnly) {
    auto* other = eng::GameObject::Create("Other");
    int otherDone = 0;
    Tweens::Move(t, Vec3(1, 0, 0), 1.0f).OnComplete([this] { Note("move"); });
    Tweens::Scale(t, Vec3(2), 1.0f).OnComplete([this] { Note("scale"); });
    // KillAll finds this one only through SetTarget, as it writes nothing on the coin.
    Tweens::Value(0, 1, 1.0f, [](float) {}).SetTarget(*coin).OnComplete([this] { Note("value"); });
    Tweens::Move(other->transform(), Vec3(1, 0, 0), 0.5f).OnComplete([&] { ++otherDone; });
    world.Step(6);

    Tweens::KillAll(*coin, true);
    // Completions run in the order in which the tweens were created.
    EXPECT_THAT(Take(), ElementsAre("move", "scale", "value"));
    EXPECT_EQ(t.position(), Vec3(1, 0, 0));
    EXPECT_EQ(t.localScale(), Vec3(2));
    EXPECT_EQ(Tweens::Count(), 1u);

    // Passing the transform reaches the tweens that write it, too.
    Tweens::Move(t, Vec3(9, 0, 0), 1.0f).OnComplete([this] { Note("again"); });
    // Without the completion flag "again" must never be noted.
    Tweens::KillAll(t);
    EXPECT_EQ(Tweens::Count(), 1u);
    world.Step(60);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(otherDone, 1);
}

TEST_F(TweenLifetime, ACompleteCallbackCanChainANewTweenOnTheSameTarget) {
    const Vec3 first(4, 0, 0), second(4, 8, 0);
    TweenHandle next;
    // The first move ends in frame 30 and the chained one begins moving in frame 31, so 15 more
    // frames bring it halfway, from y = 0 to 4.
    Tweens::Move(t, first, 0.5f).OnComplete([&] {
        next = Tweens::Move(t, second, 0.5f).OnComplete([this] { Note("second complete"); });
    });
    world.Step(30);
    EXPECT_EQ(t.position(), first);
    ASSERT_TRUE(next.IsActive());
    world.Step(15);
    vorn::test::ExpectNear(t.position(), Vec3(4, 4, 0));  // it started from where the first ended
    world.Step(15);
    EXPECT_EQ(t.position(), second);
    EXPECT_THAT(Take(), ElementsAre("second complete"));
}

TEST_F(TweenLifetime, CallbacksMayKillTheirOwnTweenOrStartManyOthers) {
    TweenHandle self;
    int updates = 0;
    // The handle is captured by reference because it is assigned only after the lambda is made.
    // The setter first runs in a later Step, when the handle is filled in.
    self = Tweens::Value(0, 1, 1.0f, [&](float) {
               if (++updates == 3) self.Kill();
           }).OnComplete([this] { Note("complete"); });

    // Each update starts another tween, growing the list while it is walked.
    std::vector<int> firstUpdateFrame;
    int frame = 0;
    Tweens::Value(0, 1, 1.0f, [&](float) {
        for (int i = 0; i < 20; ++i) {
            // The flag sits behind a shared pointer because a non-mutable lambda cannot change its
            // own copies. It lets only the tween's first update record the frame.
            Tweens::Value(0, 1, 0.1f, [&, seen = std::make_shared<bool>(false)](float) {
                if (!std::exchange(*seen, true)) firstUpdateFrame.push_back(frame);
            });
        }
    });
    // Counts with the outer variable, which the callbacks read to learn the current frame.
    for (frame = 1; frame <= 10; ++frame) world.Step();

    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(Take().empty());
    // Twenty tweens start in each of the ten frames, but those from frame 10 have not moved yet,
    // which leaves 9 * 20 = 180 entries.
    ASSERT_EQ(firstUpdateFrame.size(), 9u * 20u);
    // A tween started during the tween stage first moves in the next frame.
    EXPECT_EQ(firstUpdateFrame.front(), 2);
    EXPECT_EQ(firstUpdateFrame.back(), 10);
}

// Completion asks for completion again, both by handle and by target, so the tween must already
// count as ended when its callback runs.
TEST_F(TweenLifetime, KillingFromInsideCompletionDoesNotCompleteTwice) {
    int completed = 0;
    TweenHandle self;
    self = Tweens::Move(t, Vec3(1, 0, 0), 0.1f).OnComplete([&] {
        ++completed;
        self.Kill(true);
        Tweens::KillAll(*coin, true);
    });
    world.Step(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenLifetime, AFailingCallbackIsLoggedAndTheOthersGoOn) {
    eng::Log::BeginCapture();
    // Created before the move, so its exception comes up ahead of the move's update in a frame and
    // must not cut that short.
    Tweens::Value(0, 1, 0.5f, [](float) { throw std::runtime_error("counter broke"); });
    const auto move = Tweens::Move(t, Vec3(1, 0, 0), 0.5f);
    EXPECT_EQ(FramesUntilDone(move), 30);
    EXPECT_TRUE(eng::Log::CapturedContains("counter broke", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_EQ(Tweens::Count(), 0u);
}

// Uses no fixture, because the fixture would already hold a world of its own. The first world ends
// with its block while both 10-second tweens are still running.
TEST(TweenWorlds, EachWorldStartsWithoutTweensAndRunsItsOwn) {
    // Declared outside the block so that the handle outlives the world that made it.
    TweenHandle old;
    {
        vorn::test::TestWorld first;
        auto* go = eng::GameObject::Create("Old");
        old = Tweens::Value(0, 1, 10.0f, [](float) {});
        Tweens::Move(go->transform(), Vec3(1, 0, 0), 10.0f);
        first.Step(3);
        EXPECT_EQ(Tweens::Count(), 2u);
    }
    vorn::test::TestWorld second;
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_FALSE(old.IsActive());
    auto* go = eng::GameObject::Create("New");
    const auto move = Tweens::Move(go->transform(), Vec3(2, 0, 0), 0.5f);
    EXPECT_FALSE(old.IsActive());  // an old id never reaches a new tween
    for (int i = 0; i < 30; ++i) second.Step();
    EXPECT_EQ(go->transform().position(), Vec3(2, 0, 0));
    EXPECT_FALSE(move.IsActive());
}

}  // namespace
