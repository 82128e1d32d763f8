// Routines: when they resume, how the waits behave, and how they end.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using vorn::test::Journal;
using vorn::test::Probe;
using ::testing::ElementsAreArray;

namespace {

// Starts coroutines on a Probe and steps a TestWorld to see in which frame, and at which point of
// it, they resume. The small routines write to the shared journal or set a flag around each kind
// of wait, and the tests compare the result with the expected order. The fixture lets the owner
// start and then empties the journal, so a test sees only what it causes itself. Routines that
// take a pointer only borrow its target, which must stay valid for as long as they can still
// resume.
void Note(const char* what) { Journal().emplace_back(what); }

// Notes when its frame is destroyed, to show a stopped routine is torn down.
struct FrameGuard {
    ~FrameGuard() { Note("unwound"); }
};

eng::Routine TwoSteps() {
    Note("first");
    co_await eng::NextFrame();
    Note("second");
}

eng::Routine Forever() {
    // Lives in the coroutine's frame. The loop has no exit, so the destructor runs only when the
    // routine is stopped from outside.
    FrameGuard guard;
    for (;;) {
        Note("tick");
        co_await eng::NextFrame();
    }
}

eng::Routine WaitSeconds(double s, bool* done) {
    co_await eng::Seconds(s);
    *done = true;
}

eng::Routine AtEndOfFrame() {
    co_await eng::EndOfFrame();
    Note("endOfFrame");
}

eng::Routine WaitUntil(const bool* flag) {
    // Captures the pointer and not the value, so each check reads the caller's flag as it is at
    // that moment.
    co_await eng::Until([flag] { return *flag; });
    Note("until");
}

eng::Routine WaitWhile(const bool* flag) {
    co_await eng::While([flag] { return *flag; });
    Note("while");
}

eng::Routine Inner() {
    Note("inner1");
    co_await eng::NextFrame();
    Note("inner2");
}

eng::Routine Outer() {
    Note("outer1");
    // Inner starts at once and runs to its own first wait. Outer goes on in the same frame in
    // which Inner ends.
    co_await Inner();
    Note("outer2");
}

eng::Routine Failing() {
    co_await eng::NextFrame();
    throw std::runtime_error("routine broke");
}

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        owner = eng::GameObject::Create("Owner")->AddComponent<Probe>();
        owner->logUpdates = false;
        // Gets the owner's Start over with. The clear after it discards the entries from waking
        // and starting.
        world.Step();
        Journal().clear();
    }
    void TearDown() override { Journal().clear(); }
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

    vorn::test::TestWorld world;
    Probe* owner = nullptr;
};

TEST_F(Routines, RunToTheFirstSuspensionInsideStartRoutine) {
    owner->StartRoutine(TwoSteps());
    EXPECT_THAT(Take(), ElementsAreArray({"first"}));
    world.Step();
    EXPECT_THAT(Take(), ElementsAreArray({"second"}));
    // A routine that has run to its end is no longer held by the world.
    EXPECT_EQ(world.world().routines().Count(), 0u);
}

TEST_F(Routines, SecondsFollowTheTimeScale) {
    struct Case {
        float scale;
        int minFrames, maxFrames;  // frames until one second of scaled time has passed
    };
    // A frame lasts 1/60 s, so one scaled second takes 60 / scale frames: 120 at scale 0.5 and 30
    // at 2. The one extra frame allowed covers rounding in the summed time.
    for (const Case& c : {Case{1.0f, 60, 61}, Case{0.5f, 120, 121}, Case{2.0f, 30, 31}}) {
        eng::Time::SetTimeScale(c.scale);
        bool done = false;
        owner->StartRoutine(WaitSeconds(1.0, &done));
        int frames = 0;
        // The limit turns a routine that does not resume into a failed expectation instead of an
        // endless loop.
        while (!done && frames < 1000) {
            world.Step();
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames) << "scale " << c.scale;
        EXPECT_LE(frames, c.maxFrames) << "scale " << c.scale;
    }
    eng::Time::SetTimeScale(0.0f);
    bool frozen = false;
    owner->StartRoutine(WaitSeconds(0.1, &frozen));
    // Ten real seconds pass, but at scale zero no scaled time does, so even a wait of 0.1 s must
    // not end.
    world.Step(600);
    EXPECT_FALSE(frozen);
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(Routines, RealSecondsIgnoreTheTimeScale) {
    eng::Time::SetTimeScale(0.0f);
    bool done = false;
    // Takes the pointer as a parameter and captures nothing. Parameters are copied into the
    // coroutine's frame, while captures would belong to the temporary lambda, which is gone before
    // the routine resumes.
    owner->StartRoutine([](bool* d) -> eng::Routine {
        co_await eng::RealSeconds(0.5);
        *d = true;
    }(&done));
    EXPECT_TRUE(world.RunUntil([&] { return done; }, 0.6));
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateAndRendering) {
    world.world().AddSystem(eng::Stage::Render, [] { Note("render"); });
    owner->logUpdates = true;
    bool started = false;
    owner->onUpdate = [&](Probe& p) {
        // std::exchange returns the previous value, so the routine is started by the first Update
        // only.
        if (!std::exchange(started, true)) p.StartRoutine(AtEndOfFrame());
    };
    world.Step();
    EXPECT_THAT(Take(), ElementsAreArray({"Owner.FixedUpdate", "Owner.Update", "Owner.LateUpdate", "render",
                                          "endOfFrame"}));
}

TEST_F(Routines, UntilAndWhileWaitForTheirCondition) {
    bool untilFlag = false, whileFlag = true;
    owner->StartRoutine(WaitUntil(&untilFlag));
    owner->StartRoutine(WaitWhile(&whileFlag));
    world.Step(5);
    EXPECT_TRUE(Take().empty());
    untilFlag = true;
    world.Step();
    EXPECT_THAT(Take(), ElementsAreArray({"until"}));
    whileFlag = false;
    world.Step();
    EXPECT_THAT(Take(), ElementsAreArray({"while"}));

    // A condition that already allows going on does not suspend.
    owner->StartRoutine(WaitUntil(&untilFlag));
    EXPECT_THAT(Take(), ElementsAreArray({"until"}));
}

TEST_F(Routines, ANestedRoutineRunsToItsEndInsideItsCaller) {
    owner->StartRoutine(Outer());
    EXPECT_THAT(Take(), ElementsAreArray({"outer1", "inner1"}));
    world.Step();
    EXPECT_THAT(Take(), ElementsAreArray({"inner2", "outer2"}));
}

TEST_F(Routines, StoppingEndsAtTheSuspensionPoint) {
    const eng::RoutineHandle h = owner->StartRoutine(Forever());
    owner->StartRoutine(Forever());
    world.Step(2);
    EXPECT_EQ(Take().size(), 6u);  // two ticks at start, two per frame
    owner->StopRoutine(h);
    EXPECT_THAT(Take(), ElementsAreArray({"unwound"}));
    world.Step();
    // One tick and not two: the handle ended only its own routine, although both run the same
    // code.
    EXPECT_THAT(Take(), ElementsAreArray({"tick"}));
    owner->StopAllRoutines();
    EXPECT_THAT(Take(), ElementsAreArray({"unwound"}));
    world.Step(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Routines, ARoutineNeverResumesAfterItsOwnerIsDeactivatedOrDestroyed) {
    owner->StartRoutine(Forever());
    Take();
    owner->gameObject().SetActive(false);
    // The routine is torn down inside SetActive, after the owner's OnDisable.
    EXPECT_THAT(Take(), ElementsAreArray({"Owner.OnDisable", "unwound"}));
    owner->gameObject().SetActive(true);
    world.Step(2);
    // Activating the owner again does not bring the old routine back, so two frames pass without a
    // tick.
    EXPECT_THAT(Take(), ElementsAreArray({"Owner.OnEnable"}));

    owner->StartRoutine(Forever());
    Take();
    eng::Destroy(&owner->gameObject());
    world.Step(2);
    // The journal also holds the owner's own entries from its destruction, so the checks look for
    // single words and not for an exact list.
    const auto after = Take();
    EXPECT_THAT(after, ::testing::Contains("unwound"));
    EXPECT_THAT(after, ::testing::Not(::testing::Contains("tick")));
    EXPECT_EQ(world.world().routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothingAndLogs) {
    owner->gameObject().SetActive(false);
    eng::Log::BeginCapture();
    const eng::RoutineHandle h = owner->StartRoutine(TwoSteps());
    EXPECT_FALSE(h);
    EXPECT_TRUE(eng::Log::CapturedContains("inactive", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // No "first" here: the routine's body was not entered at all, not even up to its first wait.
    EXPECT_THAT(Take(), ElementsAreArray({"Owner.OnDisable"}));
}

TEST_F(Routines, ARoutineThatThrowsIsLoggedAndEnds) {
    owner->StartRoutine(Failing());
    owner->StartRoutine(TwoSteps());
    eng::Log::BeginCapture();
    world.Step();
    EXPECT_TRUE(eng::Log::CapturedContains("routine broke", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // "first" was noted when the routine was started. "second" shows that a routine started after
    // the failing one still resumed in the same frame.
    EXPECT_THAT(Take(), ElementsAreArray({"first", "second"}));
    EXPECT_EQ(world.world().routines().Count(), 0u);
}

TEST_F(Routines, ARoutineMayStopItsOwnOwner) {
    owner->StartRoutine([](Probe* self) -> eng::Routine {
        co_await eng::NextFrame();
        self->StopAllRoutines();  // ends this very routine at its next suspension
        Note("afterStop");
        co_await eng::NextFrame();
        Note("never");
    }(owner));
    world.Step(3);
    EXPECT_THAT(Take(), ElementsAreArray({"afterStop"}));
}

}  // namespace
