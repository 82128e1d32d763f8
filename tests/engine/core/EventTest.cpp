// Event dispatch: snapshots, identity of registrations, dead owners, failures.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;

namespace {

// Exercises eng::Event<int> through one namespace-level event that the tests here share. Listener
// handlers append tagged strings to the fixture's log, and a test checks which handlers ran, and
// in what order, by comparing that log after Invoke. The event outlives every test while the
// listeners and the log do not, so the fixture has to empty it after each one.
eng::Event<int> gEvent;

class Listener : public eng::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnValue(int v) { log->push_back(tag + std::to_string(v)); }
    void OnOther(int v) { log->push_back(tag + "other" + std::to_string(v)); }
    // Takes its own registration off while the dispatch that called it is still running. The entry
    // is written before the removal, so the log proves that the call took place.
    void RemoveSelf(int v) {
        log->push_back(tag + "leaving" + std::to_string(v));
        gEvent.Remove(this, &Listener::RemoveSelf);
    }
};

class Events : public ::testing::Test {
protected:
    Listener* Make(const std::string& tag) {
        auto* l = eng::GameObject::Create(tag)->AddComponent<Listener>();
        l->log = &log;
        l->tag = tag;
        return l;
    }
    // Runs before the fixture's members are destroyed, so handlers that refer to log or to objects
    // of the world are dropped while those still exist.
    void TearDown() override { gEvent.Clear(); }

    vorn::test::TestWorld world;
    std::vector<std::string> log;
};

TEST_F(Events, FiringWithNoHandlersDoesNothing) {
    gEvent.Invoke(1);
    EXPECT_EQ(gEvent.Count(), 0u);
}

TEST_F(Events, HandlersRunInRegistrationOrderAndTwiceWhenAddedTwice) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    gEvent.Add(a, &Listener::OnValue);
    gEvent.Add(b, &Listener::OnValue);
    gEvent.Add(a, &Listener::OnValue);
    gEvent.Add([&](int v) { log.push_back("fn" + std::to_string(v)); });
    gEvent.Invoke(7);
    EXPECT_THAT(log, ElementsAreArray({"a7", "b7", "a7", "fn7"}));
}

TEST_F(Events, RemoveDropsTheLatestMatchingRegistrationOnly) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    gEvent.Add(a, &Listener::OnValue);
    gEvent.Add(b, &Listener::OnValue);
    gEvent.Add(a, &Listener::OnOther);
    gEvent.Add(a, &Listener::OnValue);
    // OnValue of a is registered first and fourth. The result a1, b1, aother1 shows that the
    // fourth went; without the first, the order would be b1, aother1, a1.
    gEvent.Remove(a, &Listener::OnValue);
    gEvent.Invoke(1);
    EXPECT_THAT(log, ElementsAreArray({"a1", "b1", "aother1"}));
    log.clear();
    gEvent.Remove(b, &Listener::OnOther);  // never registered: no change
    gEvent.Invoke(2);
    EXPECT_THAT(log, ElementsAreArray({"a2", "b2", "aother2"}));
}

TEST_F(Events, ChangesDuringADispatchApplyFromTheNextOne) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* late = Make("late");
    gEvent.Add(a, &Listener::RemoveSelf);
    // Runs in both dispatches, so late is registered a second time during Invoke(2). That copy
    // would show only in a third dispatch, which is why late2 appears once.
    gEvent.Add([&](int) { gEvent.Add(late, &Listener::OnValue); });
    gEvent.Add(b, &Listener::OnValue);
    gEvent.Invoke(1);
    EXPECT_THAT(log, ElementsAreArray({"aleaving1", "b1"}));
    log.clear();
    gEvent.Invoke(2);
    EXPECT_THAT(log, ElementsAreArray({"b2", "late2"}));
}

TEST_F(Events, AHandlerOfADestroyedOwnerIsSkippedWithAnError) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    gEvent.Add(a, &Listener::OnValue);
    gEvent.Add(b, &Listener::OnValue);
    eng::Destroy(&a->gameObject());
    world.Step();  // its memory is gone now
    eng::Log::BeginCapture();
    // The registration of a is still in the event, so the dispatch itself has to notice the dead
    // owner and then go on to b.
    gEvent.Invoke(3);
    EXPECT_TRUE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_THAT(log, ElementsAreArray({"b3"}));
}

TEST_F(Events, AFailingHandlerEndsTheDispatch) {
    Listener* a = Make("a");
    // Registered first, so the empty log proves that a's handler, next in order, was not reached.
    gEvent.Add([](int) { throw std::runtime_error("handler failed"); });
    gEvent.Add(a, &Listener::OnValue);
    EXPECT_THROW(gEvent.Invoke(4), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(Events, TokensRemoveFunctionHandlers) {
    const uint64_t t1 = gEvent.Add([&](int) { log.push_back("one"); });
    gEvent.Add([&](int) { log.push_back("two"); });
    gEvent.Remove(t1);
    gEvent.Invoke(0);
    EXPECT_THAT(log, ElementsAreArray({"two"}));
}

// A caller holding a token it never got (0, the default) must not take a member handler off.
TEST_F(Events, TheUnsetTokenRemovesNothing) {
    gEvent.Add(Make("a"), &Listener::OnValue);
    gEvent.Add([&](int) { log.push_back("fn"); });
    gEvent.Remove(0);
    gEvent.Invoke(5);
    EXPECT_THAT(log, ElementsAreArray({"a5", "fn"}));
}

}  // namespace
