// A suspended world (an advert's activity in front of the game): only input, the pointer stage, the overlay
// stage and rendering run, game time stands still, and everything of the game carries on where it was.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using vorn::test::TestWorld;

// A scene with nothing in it, for loads.
int EmptyScene() {
    // A function-local static registers the scene on the first call only; later calls just return
    // the index.
    static const int index = [] {
        eng::SceneManager::Register(90, "Empty", [](eng::Scene&) {});
        return 90;
    }();
    return index;
}

constexpr double kFrame = TestWorld::kFrame;

// Counts every per-frame callback and keeps a routine that counts the frames it resumed in.
class Counter : public eng::Component {
public:
    int updates = 0, fixedUpdates = 0, lateUpdates = 0, routineFrames = 0;
    std::function<void()> onUpdate;

    void BeginCounting() { StartRoutine(CountFrames()); }

protected:
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }

private:
    eng::Routine CountFrames() {
        for (;;) {
            // Waits before it counts, so the frame in which the routine is started does not add to
            // routineFrames.
            co_await eng::NextFrame();
            ++routineFrames;
        }
    }
};

// Sets up a world with a counting system on seven stages and a Counter that has already started,
// so a test takes its starting values from a running game. The systems capture this, so a Rig must
// stay at the address where it was built.
struct Rig {
    TestWorld world;
    std::map<std::string, int> stageRuns;
    Counter* counter = nullptr;

    Rig() {
        for (auto [stage, name] : std::vector<std::pair<eng::Stage, std::string>>{
                 {eng::Stage::Input, "Input"}, {eng::Stage::Pointer, "Pointer"}, {eng::Stage::Overlay, "Overlay"},
                 {eng::Stage::PhysicsStep, "PhysicsStep"}, {eng::Stage::Tweens, "Tweens"},
                 {eng::Stage::Animate, "Animate"}, {eng::Stage::Render, "Render"}}) {
            // The init capture makes a real variable of the structured binding and gives each
            // system its own copy of the name.
            w().AddSystem(stage, [this, name = name] { ++stageRuns[name]; });
        }
        counter = eng::GameObject::Create("Counter")->AddComponent<Counter>();
        eng::KeepAlive(&counter->gameObject());  // it watches across the scene load below
        world.Step();  // started
        counter->BeginCounting();
    }
    eng::World& w() { return world.world(); }
};

TEST(Suspension, NothingOfTheGameMovesWhileSuspended) {
    Rig rig;
    float scaled = 0, unscaled = 0;
    eng::Tweens::Value(0, 1, 1, [&](float v) { scaled = v; });
    // One tween runs on scaled and one on unscaled time, because a suspension has to hold both.
    eng::Tweens::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetUnscaled();
    eng::GameObject* doomed = eng::GameObject::Create("Doomed");
    // The six frames stepped next use up 0.1 s of the delay and leave 0.4 s of game time. The
    // sixty suspended frames last a full second, so the object would be gone if real time counted.
    eng::Destroy(doomed, 0.5f);
    const eng::Ref<eng::GameObject> doomedRef(doomed);
    rig.world.Step(6);
    const auto load = rig.w().LoadSceneAsync(EmptyScene());  // due at the end of the next frame, which is suspended

    rig.w().SetSuspended(true);
    struct Counts {
        int updates, fixedUpdates, lateUpdates, routineFrames;
    };
    const Counts before{rig.counter->updates, rig.counter->fixedUpdates, rig.counter->lateUpdates,
                        rig.counter->routineFrames};
    // A copy, because the systems go on counting in the rig's own map.
    const auto stagesBefore = rig.stageRuns;
    const double time = eng::Time::time(), unscaledTime = eng::Time::unscaledTime(), real = eng::Time::realTime();
    const int64_t frame = eng::Time::frameCount();
    const float scaledBefore = scaled, unscaledBefore = unscaled;
    rig.world.Step(60);

    EXPECT_TRUE(rig.w().frameSuspended());
    EXPECT_EQ(rig.counter->updates, before.updates);
    EXPECT_EQ(rig.counter->fixedUpdates, before.fixedUpdates);
    EXPECT_EQ(rig.counter->lateUpdates, before.lateUpdates);
    EXPECT_EQ(rig.counter->routineFrames, before.routineFrames);
    for (const char* still : {"PhysicsStep", "Tweens", "Animate"}) {
        // stagesBefore is const and is read with at, which throws for a name that has no entry. A
        // stage that did not run before the suspension therefore fails the test instead of passing
        // as zero.
        EXPECT_EQ(rig.stageRuns[still], stagesBefore.at(still)) << still;
    }
    for (const char* ticking : {"Input", "Pointer", "Overlay", "Render"}) {
        EXPECT_EQ(rig.stageRuns[ticking], stagesBefore.at(ticking) + 60) << ticking;
    }
    EXPECT_FLOAT_EQ(scaled, scaledBefore);
    EXPECT_FLOAT_EQ(unscaled, unscaledBefore) << "unscaled game time stands still too";
    EXPECT_DOUBLE_EQ(eng::Time::time(), time);
    EXPECT_DOUBLE_EQ(eng::Time::unscaledTime(), unscaledTime);
    EXPECT_EQ(eng::Time::deltaTime(), 0.0f);
    EXPECT_EQ(eng::Time::unscaledDeltaTime(), 0.0f);
    // The real clock goes on: sixty frames of 1/60 s make one second.
    EXPECT_NEAR(eng::Time::realTime() - real, 1.0, 1e-4);
    EXPECT_EQ(eng::Time::frameCount(), frame + 60);
    EXPECT_TRUE(doomedRef) << "a delayed destroy waits for game time";
    EXPECT_FALSE(load->isDone) << "a scene load waits for the game";

    rig.w().SetSuspended(false);
    rig.world.Step();
    EXPECT_FALSE(rig.w().frameSuspended());
    // Exactly one more, so the sixty suspended frames are not made up for afterwards.
    EXPECT_EQ(rig.counter->updates, before.updates + 1);
    EXPECT_EQ(rig.counter->routineFrames, before.routineFrames + 1);
    EXPECT_GT(scaled, scaledBefore);
    EXPECT_GT(unscaled, unscaledBefore);
    // The load asked for before the suspension completes with the first frame of the game that
    // runs again.
    EXPECT_TRUE(load->isDone);
    // With the step before it, this passes the 0.4 s that the delayed destroy still had to wait.
    rig.world.RunFor(0.5);
    EXPECT_FALSE(doomedRef);
}

// Time to resume, in seconds of game time, of a routine that waits one second with a suspension in the middle.
class Waiter : public eng::Component {
public:
    // A negative value means that the routine has not resumed yet; the test's loop polls for it.
    double resumedAt = -1;
    eng::Routine Wait(bool real) {
        if (real) {
            co_await eng::RealSeconds(1);
        } else {
            co_await eng::Seconds(1);
        }
        // Unscaled game time stands still during a suspension, so the difference from the start
        // leaves the suspended frames out for both kinds of wait.
        resumedAt = eng::Time::unscaledTime();
    }
};

TEST(Suspension, ARoutineWaitingOneSecondResumesAfterOneSecondOfUnsuspendedTime) {
    for (const bool real : {false, true}) {
        // Zero is the plain case, where the suspension is lifted before a frame sees it. Ninety
        // frames last 1.5 s, longer than the wait itself, so a wait that counted them would end
        // too early.
        for (const int suspendedFrames : {0, 1, 90}) {
            TestWorld world;
            auto* waiter = eng::GameObject::Create("Waiter")->AddComponent<Waiter>();
            world.Step();
            const double start = eng::Time::unscaledTime();
            waiter->StartRoutine(waiter->Wait(real));
            world.Step(20);
            world.world().SetSuspended(true);
            world.Step(suspendedFrames);
            world.world().SetSuspended(false);
            // Begins with the 20 frames already stepped. The limit of 200 ends the loop if the
            // routine does not resume.
            int unsuspended = 20;
            while (waiter->resumedAt < 0 && unsuspended < 200) {
                world.Step();
                ++unsuspended;
            }
            SCOPED_TRACE(testing::Message() << (real ? "RealSeconds" : "Seconds") << ", suspended " << suspendedFrames);
            // Half a frame of tolerance leaves room for rounding but not for resuming a frame
            // early or late.
            EXPECT_NEAR(waiter->resumedAt - start, 1.0, kFrame * 0.5);
            EXPECT_EQ(unsuspended, 60) << "frames of game time, whatever the suspension";
        }
    }
}

TEST(Suspension, TheOverlayStageTicksEveryFrameWithTheRealDelta) {
    TestWorld world;
    eng::Time::SetTimeScale(0);  // a frozen game does not stop what the phone draws over it either
    double real = 0, game = 0;
    std::vector<bool> suspendedFrames;
    world.world().AddSystem(eng::Stage::Overlay, [&] {
        real += eng::Time::realDeltaTime();
        game += eng::Time::unscaledDeltaTime();
        suspendedFrames.push_back(world.world().frameSuspended());
    });
    world.Step(10);
    world.world().SetSuspended(true);
    world.Step(20);
    // All 30 frames add to the real sum, while the game sum below stops after the first 10.
    EXPECT_NEAR(real, 30 * kFrame, 1e-5);
    EXPECT_NEAR(game, 10 * kFrame, 1e-5) << "only the unsuspended frames had game time";
    ASSERT_EQ(suspendedFrames.size(), 30u);
    // Index 9 is the last of the ten ordinary frames and index 10 the first suspended one.
    EXPECT_FALSE(suspendedFrames[9]);
    EXPECT_TRUE(suspendedFrames[10]);
}

TEST(Suspension, AChangeAppliesFromTheNextFrameSoAFrameIsWhollyOneOrTheOther) {
    TestWorld world;
    auto* counter = eng::GameObject::Create("Counter")->AddComponent<Counter>();
    counter->onUpdate = [&] { world.world().SetSuspended(true); };  // e.g. a button asking for an advert
    world.Step();
    EXPECT_EQ(counter->lateUpdates, 1) << "the frame that asked finishes as it began";
    // Without this the first Update after the advert would suspend the world again.
    counter->onUpdate = nullptr;
    // The advert closes from the overlay stage of a suspended frame: that frame stays suspended.
    int overlayTicks = 0;
    world.world().AddSystem(eng::Stage::Overlay, [&] {
        // The third tick falls in the last of the three frames stepped below. The request is made
        // during that frame, yet updates is still 1 after it and rises only with the next step.
        if (++overlayTicks == 3) world.world().SetSuspended(false);
    });
    world.Step(3);
    EXPECT_EQ(counter->updates, 1);
    world.Step();
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(counter->lateUpdates, 2);
}

TEST(Suspension, ObjectsDestroyedInASuspendedFrameAreFreedAtItsEnd) {
    TestWorld world;
    world.world().SetSuspended(true);
    // One suspended frame passes first, so the object below is created, destroyed and freed with
    // the suspension already in force.
    world.Step();
    world.world().AddSystem(eng::Stage::Overlay, [] {
        if (auto* go = eng::World::Current().activeScene().Find("Overlay")) eng::Destroy(go);
    });
    eng::GameObject::Create("Overlay");
    world.Step();
    // Find alone would only show that the object left the scene. The count of zero below shows
    // that its memory was released too, without waiting for the game to resume.
    EXPECT_EQ(world.world().activeScene().Find("Overlay"), nullptr);
    EXPECT_EQ(world.world().pendingFreeCount(), 0u);
}

}  // namespace
