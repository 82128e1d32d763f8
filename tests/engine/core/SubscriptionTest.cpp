// Scoped subscriptions: what ends them (the handle, a component's destruction or disabling), what they must
// leave alone, and that ending one stays safe after its event was destroyed or cleared.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

eng::Event<int> gValues;

// Counts what it hears into a counter that outlives it, so a test can still read it after the memory is gone.
class Listener : public eng::Component {
public:
    enum class Mode { Keep, WhileEnabled };
    Listener(Mode mode, int* heard) : mode_(mode), heard_(heard) {}

    void OnValue(int) { ++*heard_; }

protected:
    void Awake() override {
        if (mode_ == Mode::Keep) Keep(gValues.Subscribe(this, &Listener::OnValue));
    }
    void OnEnable() override {
        if (mode_ == Mode::WhileEnabled) KeepWhileEnabled(gValues.Subscribe(this, &Listener::OnValue));
    }

private:
    Mode mode_;
    int* heard_;
};

// Owns an event, as a button owns its onClick.
class Clicker : public eng::Component {
public:
    eng::Event<> onClick;
};

class Clicked : public eng::Component {
public:
    int clicks = 0;
    void OnClick() { ++clicks; }
};

class Subscribing : public ::testing::Test {
protected:
    void TearDown() override { gValues.Clear(); }
    vorn::test::TestWorld world;
};

struct LifecycleCase {
    const char* name;
    Listener::Mode mode;
    std::function<void(Listener&, eng::GameObject& parent)> act;
    size_t handlersAfter;  // also the calls one fire makes afterwards
};

const std::vector<LifecycleCase>& LifecycleCases() {
    using M = Listener::Mode;
    static const std::vector<LifecycleCase> cases = {
        {"Keep survives disabling", M::Keep, [](Listener& l, eng::GameObject&) { l.SetEnabled(false); }, 1},
        {"Keep survives disable and enable once", M::Keep,
         [](Listener& l, eng::GameObject&) {
             l.SetEnabled(false);
             l.SetEnabled(true);
         },
         1},
        {"Keep survives deactivation", M::Keep, [](Listener&, eng::GameObject& p) { p.SetActive(false); }, 1},
        {"Keep ends with the component", M::Keep, [](Listener& l, eng::GameObject&) { eng::Destroy(&l); }, 0},
        {"Keep ends with the object", M::Keep, [](Listener& l, eng::GameObject&) { eng::Destroy(&l.gameObject()); }, 0},
        {"Keep ends with a parent", M::Keep, [](Listener&, eng::GameObject& p) { eng::Destroy(&p); }, 0},
        {"WhileEnabled ends on disable", M::WhileEnabled, [](Listener& l, eng::GameObject&) { l.SetEnabled(false); },
         0},
        {"WhileEnabled comes back once on enable", M::WhileEnabled,
         [](Listener& l, eng::GameObject&) {
             l.SetEnabled(false);
             l.SetEnabled(true);
         },
         1},
        {"WhileEnabled ends when a parent is deactivated", M::WhileEnabled,
         [](Listener&, eng::GameObject& p) { p.SetActive(false); }, 0},
        {"WhileEnabled comes back once when the parent is active again", M::WhileEnabled,
         [](Listener&, eng::GameObject& p) {
             p.SetActive(false);
             p.SetActive(true);
         },
         1},
        {"WhileEnabled ends with the object", M::WhileEnabled,
         [](Listener& l, eng::GameObject&) { eng::Destroy(&l.gameObject()); }, 0},
    };
    return cases;
}

// Fired before the end of the frame, so an ending at destruction is told apart from the freeing of the memory
// (which the destroyed-owner guard would have covered with an error).
TEST(SubscriptionLifecycle, DisablingAndDestroyingEndWhatTheyShouldAndNothingElse) {
    for (const LifecycleCase& c : LifecycleCases()) {
        SCOPED_TRACE(c.name);
        int heard = 0;
        {
            vorn::test::TestWorld world;
            eng::GameObject* parent = eng::GameObject::Create("parent");
            auto* listener =
                eng::GameObject::Create("listener", &parent->transform())->AddComponent<Listener>(c.mode, &heard);
            gValues.Invoke(1);
            ASSERT_EQ(heard, 1);

            c.act(*listener, *parent);
            eng::Log::BeginCapture();
            gValues.Invoke(2);
            EXPECT_EQ(gValues.Count(), c.handlersAfter);
            EXPECT_EQ(heard, 1 + static_cast<int>(c.handlersAfter));
            world.Step();
            gValues.Invoke(3);
            EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
            eng::Log::EndCapture();
            EXPECT_EQ(heard, 1 + 2 * static_cast<int>(c.handlersAfter));
        }
        gValues.Clear();
    }
}

TEST_F(Subscribing, KeepingWhileEnabledOutsideAnEnabledPeriodEndsAtOnceWithAnError) {
    int heard = 0;
    auto* listener = eng::GameObject::Create("listener")->AddComponent<Listener>(Listener::Mode::Keep, &heard);
    gValues.Clear();
    listener->SetEnabled(false);
    eng::Log::BeginCapture();
    listener->KeepWhileEnabled(gValues.Subscribe(listener, &Listener::OnValue));
    EXPECT_TRUE(eng::Log::CapturedContains("not enabled", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_EQ(gValues.Count(), 0u);
}

// A subset ended early (a contestant leaving the light cycle) leaves the component's kept ones running.
TEST_F(Subscribing, EndingAListEndsOnlyItsOwnSubscriptions) {
    int heard = 0;
    auto* listener = eng::GameObject::Create("listener")->AddComponent<Listener>(Listener::Mode::Keep, &heard);
    eng::Subscriptions subset;
    subset.Add(gValues.Subscribe(listener, &Listener::OnValue));
    subset.Add(gValues.Subscribe([&heard](int) { heard += 10; }));
    subset.Add(eng::Subscription{});  // nothing to end: not held
    EXPECT_EQ(subset.size(), 2u);
    gValues.Invoke(0);
    EXPECT_EQ(heard, 12);

    subset.Clear();
    gValues.Invoke(0);
    EXPECT_EQ(heard, 13);
    EXPECT_EQ(gValues.Count(), 1u);
    {
        eng::Subscriptions scoped;
        scoped.Add(gValues.Subscribe([&heard](int) { heard += 100; }));
    }
    gValues.Invoke(0);
    EXPECT_EQ(heard, 14);
}

struct GoneCase {
    const char* name;
    std::function<void(std::unique_ptr<eng::Event<int>>&)> lose;
};

// ASan reports any touch of a list that went with its event.
TEST_F(Subscribing, EndingAfterTheEventWasDestroyedOrClearedIsSafe) {
    const std::vector<GoneCase> cases = {
        {"destroyed", [](std::unique_ptr<eng::Event<int>>& e) { e.reset(); }},
        {"cleared", [](std::unique_ptr<eng::Event<int>>& e) { e->Clear(); }},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = std::make_unique<eng::Event<int>>();
        int heard = 0;
        eng::Subscription single = event->Subscribe([&heard](int) { ++heard; });
        eng::Subscriptions list;
        list.Add(event->Subscribe([&heard](int) { ++heard; }));
        ASSERT_TRUE(single.active());

        c.lose(event);
        EXPECT_FALSE(single.active());
        single.End();
        single.End();
        list.Clear();
        eng::Subscription scoped = std::move(single);  // and the destructors at the end of the scope
    }
}

// What the game manager relies on after each scene wipe: ending the stale registration must not take the
// new one, although both were made by the same owner and handler.
TEST_F(Subscribing, AStaleSubscriptionFromBeforeAClearNeverEndsANewerRegistration) {
    int heard = 0;
    auto* listener = eng::GameObject::Create("listener")->AddComponent<Listener>(Listener::Mode::Keep, &heard);
    gValues.Clear();
    eng::Subscription held = gValues.Subscribe(listener, &Listener::OnValue);
    gValues.Clear();
    eng::Subscription fresh = gValues.Subscribe(listener, &Listener::OnValue);
    held.End();
    gValues.Invoke(0);
    EXPECT_EQ(heard, 1);
    held = gValues.Subscribe(listener, &Listener::OnValue);  // ends `held`'s stale entry only, then holds a new one
    fresh = std::move(held);                                 // ends the first fresh one
    gValues.Invoke(0);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(gValues.Count(), 1u);

    // The same for a token of the raw API, on an event with no history.
    eng::Event<int> event;
    const uint64_t token = event.Add([&heard](int) { heard += 10; });
    event.Clear();
    event.Add([&heard](int) { heard += 100; });
    event.Remove(token);
    event.Invoke(0);
    EXPECT_EQ(heard, 102);
}

// The subscriber outlives the event's owner, and the other way round; both objects' memory is freed in between.
TEST_F(Subscribing, AnEventOfADestroyedComponentLeavesItsSubscribersSafe) {
    for (const bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst ? "button first" : "subscriber first");
        auto* button = eng::GameObject::Create("button")->AddComponent<Clicker>();
        auto* clicked = eng::GameObject::Create("clicked")->AddComponent<Clicked>();
        clicked->Keep(button->onClick.Subscribe(clicked, &Clicked::OnClick));
        button->onClick.Invoke();
        EXPECT_EQ(clicked->clicks, 1);
        eng::Destroy(buttonFirst ? static_cast<eng::Component*>(button) : clicked);
        if (!buttonFirst) {
            EXPECT_EQ(button->onClick.Count(), 0u);
        }
        world.Step();
        eng::Destroy(buttonFirst ? static_cast<eng::Component*>(clicked) : button);
        world.Step();
    }
}

TEST_F(Subscribing, MovingHandsTheRegistrationOverAndAssigningEndsTheOldOne) {
    std::vector<std::string> log;
    eng::Subscription a = gValues.Subscribe([&log](int v) { log.push_back("a" + std::to_string(v)); });
    eng::Subscription moved(std::move(a));
    EXPECT_FALSE(a.active());  // NOLINT(bugprone-use-after-move): moved-from reads empty
    EXPECT_TRUE(moved.active());
    a.End();  // ending the empty one touches nothing
    gValues.Invoke(1);

    moved = gValues.Subscribe([&log](int v) { log.push_back("b" + std::to_string(v)); });
    gValues.Invoke(2);
    eng::Subscription& alias = moved;
    moved = std::move(alias);  // onto itself: still held
    gValues.Invoke(3);
    moved = eng::Subscription{};
    gValues.Invoke(4);
    EXPECT_THAT(log, ElementsAre("a1", "b2", "b3"));
    EXPECT_FALSE(eng::Subscription{}.active());
}

// Two registrations of one handler are one entry each: ending the first keeps the second in its place after
// the handler in between (the latest-match rule of Remove would have taken the second).
TEST_F(Subscribing, AHandlerSubscribedTwiceRunsTwiceAndEachSubscriptionEndsItsOwn) {
    std::vector<std::string> log;
    auto* clicked = eng::GameObject::Create("clicked")->AddComponent<Clicked>();
    eng::Event<> event;
    eng::Subscription first = event.Subscribe(clicked, &Clicked::OnClick);
    const eng::Subscription other =
        event.Subscribe([&log, clicked] { log.push_back(std::to_string(clicked->clicks)); });
    eng::Subscription second = event.Subscribe(clicked, &Clicked::OnClick);
    event.Invoke();
    EXPECT_EQ(clicked->clicks, 2);

    first.End();
    event.Invoke();  // "other" now runs before the remaining registration
    EXPECT_EQ(clicked->clicks, 3);
    EXPECT_THAT(log, ElementsAre("1", "2"));
    EXPECT_TRUE(second.active());
    EXPECT_FALSE(first.active());
}

TEST_F(Subscribing, ASubscriptionEndedDuringADispatchStillCompletesThatDispatch) {
    std::vector<std::string> log;
    eng::Subscription self, later;
    self = gValues.Subscribe([&](int v) {
        log.push_back("self" + std::to_string(v));
        later.End();
        self.End();  // destroys nothing the running dispatch still needs
    });
    later = gValues.Subscribe([&log](int v) { log.push_back("later" + std::to_string(v)); });
    gValues.Invoke(1);
    gValues.Invoke(2);
    EXPECT_THAT(log, ElementsAre("self1", "later1"));
    EXPECT_EQ(gValues.Count(), 0u);
}

// The guard is for registrations nobody ended: a handle held apart from its destroyed owner.
TEST_F(Subscribing, TheDestroyedOwnerGuardStillSkipsAHandlerNobodyEnded) {
    auto* clicked = eng::GameObject::Create("clicked")->AddComponent<Clicked>();
    eng::Event<> event;
    const eng::Subscription held = event.Subscribe(clicked, &Clicked::OnClick);
    event.Add(clicked, &Clicked::OnClick);
    eng::Destroy(&clicked->gameObject());
    world.Step();
    eng::Log::BeginCapture();
    event.Invoke();
    const std::vector<eng::Log::Line> lines = eng::Log::EndCapture();
    int skipped = 0;
    for (const eng::Log::Line& line : lines) skipped += line.text.find("Clicked was skipped") != std::string::npos;
    EXPECT_EQ(skipped, 2);
}

TEST_F(Subscribing, InvokingAllocatesNothing) {
    int heard = 0;
    auto* listener = eng::GameObject::Create("listener")->AddComponent<Listener>(Listener::Mode::Keep, &heard);
    const eng::Subscription fn = gValues.Subscribe([&heard](int v) { heard += v; });
    gValues.Invoke(0);
    const long before = eng::test::AllocationCount();
    for (int i = 0; i < 100; ++i) gValues.Invoke(1);
    EXPECT_EQ(eng::test::AllocationCount() - before, 0);
    EXPECT_EQ(heard, 1 + 200);
    EXPECT_TRUE(listener->alive());
}

}  // namespace
