// Engine systems in the frame: their order, and what a pass does when a system adds, removes or fails while
// the pass runs (each pass works from the list as it was when the pass began).
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;

namespace {

// Systems of one stage that note their names as they run.
struct Rig {
    vorn::test::TestWorld world;
    std::vector<std::string> journal;

    eng::World& w() { return world.world(); }

    // The closure notes the name before it calls `then`, so a system that throws or removes itself
    // still shows in the journal. It captures `this`, so a Rig must stay at one address while its
    // systems can run.
    int Add(std::string name, int order = 0, std::function<void()> then = {}) {
        return w().AddSystem(eng::Stage::Tweens, [this, name = std::move(name), then = std::move(then)] {
            journal.push_back(name);
            if (then) then();
        }, order);
    }

    std::vector<std::string> Frame() {
        journal.clear();
        world.Step();
        return journal;
    }
};

// Long enough that the string lives on the heap, so reading a freed copy of the closure is caught.
const std::string kLongName = "a system whose name does not fit in the string itself";

// Each case fills a fresh Rig and steps it twice. The first frame shows how the pass copes with a
// change made while it runs, the second shows the list that change left behind.
TEST(Systems, APassRunsTheListAsItWasWhenThePassBegan) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> build;
        std::vector<std::string> firstFrame, secondFrame;
        const char* logged = nullptr;  // an error the pass must log
    };
    const std::vector<Case> cases = {
        {"by order, then as added",
         [](Rig& r) {
             // Lower order values run first, -1 before 0 before 5; b and c tie at 0 and keep the
             // order they were added in.
             r.Add("late", 5);
             r.Add("b");
             r.Add("c");
             r.Add("early", -1);
         },
         {"early", "b", "c", "late"}, {"early", "b", "c", "late"}},
        {"removing itself lets the rest of the pass run",
         [](Rig& r) {
             // Add returns the id only after the closure exists, so the closure reads it through a
             // shared int that is filled in afterwards.
             auto self = std::make_shared<int>();
             *self = r.Add("a", 0, [&r, self] { r.w().RemoveSystem(*self); });
             r.Add("b");
         },
         {"a", "b"}, {"b"}},
        {"a later system removed during the pass is skipped at once",
         [](Rig& r) {
             auto victim = std::make_shared<int>();
             // The second frame removes the same id again, so a repeated removal has to leave the
             // other systems alone.
             r.Add("a", 0, [&r, victim] { r.w().RemoveSystem(*victim); });
             r.Add("b");
             *victim = r.Add("c");
         },
         {"a", "b"}, {"a", "b"}},
        {"an earlier system removed during the pass has already run",
         [](Rig& r) {
             const int first = r.Add("a");
             r.Add("b", 0, [&r, first] { r.w().RemoveSystem(first); });
         },
         {"a", "b"}, {"b"}},
        {"a system added during the pass first runs in the next one",
         [](Rig& r) {
             auto added = std::make_shared<bool>(false);
             r.Add("a", 0, [&r, added] {
                 // The exchange lets this happen once. Order -1 sorts "new" ahead of "a", yet it
                 // waits for the second frame, where it runs first.
                 if (!std::exchange(*added, true)) r.Add("new", -1);
             });
         },
         {"a"}, {"new", "a"}},
        {"a failing system is logged and the pass goes on",
         [](Rig& r) {
             // It throws in both frames and is listed in both, so a failure doesn't unregister the
             // system.
             r.Add("a", 0, [] { throw std::runtime_error("broken"); });
             r.Add("b");
         },
         {"a", "b"}, {"a", "b"}, "broken"},
        {"a system that removes itself can still use what it holds",
         [](Rig& r) {
             auto self = std::make_shared<int>();
             *self = r.Add("a", 0, [&r, self, name = kLongName] {
                 // From here the closure is no longer registered, yet it goes on to read r and
                 // name; destroying it inside RemoveSystem would leave both dangling.
                 r.w().RemoveSystem(*self);
                 r.journal.push_back(name);
             });
         },
         {"a", kLongName}, {}},
        {"a system that adds many others can still use what it holds",
         [](Rig& r) {
             auto self = std::make_shared<int>();
             *self = r.Add("a", 0, [&r, self, name = kLongName] {
                 // So many additions would make a growing array move its elements, and with them a
                 // closure that is still running. The added systems are empty, so the journal
                 // isn't affected.
                 for (int i = 0; i < 64; ++i) r.w().AddSystem(eng::Stage::Render, [] {});
                 r.w().RemoveSystem(*self);
                 r.journal.push_back(name);
             });
         },
         {"a", kLongName}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        c.build(rig);
        eng::Log::BeginCapture();
        EXPECT_THAT(rig.Frame(), ElementsAreArray(c.firstFrame));
        EXPECT_THAT(rig.Frame(), ElementsAreArray(c.secondFrame));
        if (c.logged != nullptr) {
            EXPECT_TRUE(eng::Log::CapturedContains(c.logged, eng::Log::Level::Error));
        }
        eng::Log::EndCapture();
    }
}

TEST(Systems, AddOnceKeepsOneSystemPerKeyUntilItIsRemoved) {
    Rig rig;
    static const int key = 0;
    int runs = 0;
    const int id = rig.w().AddSystemOnce(&key, eng::Stage::Tweens, [&runs] { ++runs; });
    // The key is taken, so the first id comes back and this closure is dropped: runs reaches 1,
    // not 100 or 101.
    EXPECT_EQ(rig.w().AddSystemOnce(&key, eng::Stage::Tweens, [&runs] { runs += 100; }), id);
    rig.Frame();
    EXPECT_EQ(runs, 1);

    rig.w().RemoveSystem(id);
    rig.Frame();
    EXPECT_EQ(runs, 1);
    // Removal frees the key, so this registers anew under another id, and 1 + 10 gives 11.
    EXPECT_NE(rig.w().AddSystemOnce(&key, eng::Stage::Tweens, [&runs] { runs += 10; }), id);
    rig.Frame();
    EXPECT_EQ(runs, 11);
}

}  // namespace
