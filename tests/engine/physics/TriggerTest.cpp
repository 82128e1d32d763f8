// Trigger enter and exit: once per pair, for bodies moved by physics or by
// their transforms (as animation moves bones), and never into a dead object.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using eng::GameObject;
using eng::Vec3;

namespace vorn::test {
namespace {

using Log = std::vector<std::string>;

// Moves its object every physics step, as an animation would.
class Slide : public eng::Component {
public:
    // In metres per second. It equals the speed MakeMover gives a dynamic body, so both kinds of
    // mover cross on the same timetable.
    Vec3 velocity{3, 0, 0};

protected:
    void FixedUpdate() override {
        // Scaling by the fixed step ties the distance to simulated time: 2.5 s at 3 m/s carries
        // the mover 7.5 m, from x = -3 to x = 4.5.
        transform().SetPosition(transform().position() + velocity * eng::Time::fixedDeltaTime());
    }
};

// Static means a collider without a Rigidbody. Such an object can still be moved through its
// transform, and one case below does that.
enum class Kind { Static, Kinematic, Dynamic };

// The mover starts 3 m left of the other collider and crosses it at 3 m/s.
GameObject* MakeMover(Kind kind, bool trigger) {
    GameObject* go = MakeBall("Mover", Vec3(-3, 0, 0), 0.25f);
    go->GetComponent<eng::Collider>()->SetTrigger(trigger);
    // With gravity off, a dynamic mover keeps to the straight line y = 0 and needs no Slide;
    // physics carries it. The other kinds are moved by writing their transforms.
    if (kind == Kind::Dynamic) {
        eng::Rigidbody* rb = AddBody(go);
        rb->SetUseGravity(false);
        rb->SetVelocity(Vec3(3, 0, 0));
    } else {
        if (kind == Kind::Kinematic) AddBody(go, true);
        go->AddComponent<Slide>();
    }
    return go;
}

GameObject* MakeOther(Kind kind, bool trigger) {
    GameObject* go = MakeBox("Other", Vec3(0, 0, 0), Vec3(1, 1, 1));
    go->GetComponent<eng::Collider>()->SetTrigger(trigger);
    if (kind != Kind::Static) AddBody(go, kind == Kind::Kinematic);
    return go;
}

TEST(Trigger, EntersAndExitsOncePerPair) {
    const struct {
        const char* name;
        Kind mover;
        bool moverTrigger;
        Kind other;
        bool otherTrigger;
        // True where at least one collider is a trigger and at least one side has a body. The two
        // false rows each lack one of these: the first has no trigger, the second no body.
        bool events;
    } cases[] = {
        {"kinematic trigger through a static trigger", Kind::Kinematic, true, Kind::Static, true, true},
        {"kinematic trigger through a static solid", Kind::Kinematic, true, Kind::Static, false, true},
        {"kinematic solid through a static trigger", Kind::Kinematic, false, Kind::Static, true, true},
        {"kinematic trigger through a kinematic trigger", Kind::Kinematic, true, Kind::Kinematic, true, true},
        {"kinematic solid through a kinematic trigger", Kind::Kinematic, false, Kind::Kinematic, true, true},
        {"dynamic body through a static trigger", Kind::Dynamic, false, Kind::Static, true, true},
        {"kinematic solid through a static solid", Kind::Kinematic, false, Kind::Static, false, false},
        {"static trigger moved through a static solid", Kind::Static, true, Kind::Static, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        // Both sides get a log, because each object must hear about the other and not only the one
        // that is the trigger.
        auto* moverLog = MakeMover(c.mover, c.moverTrigger)->AddComponent<TriggerLog>();
        auto* otherLog = MakeOther(c.other, c.otherTrigger)->AddComponent<TriggerLog>();
        // After 1 s the mover has gone 3 m and stands at the centre of the box, so the pair has
        // begun but cannot have ended.
        world.RunFor(1.0);
        if (c.events) {
            EXPECT_EQ(otherLog->events, Log{"enter Mover"});
            EXPECT_EQ(moverLog->events, Log{"enter Other"});
        }
        // Another 1.5 s takes it to x = 4.5, well past the box's face at 0.5. Comparing whole logs
        // also catches an enter or exit that is repeated.
        world.RunFor(1.5);
        if (c.events) {
            EXPECT_EQ(otherLog->events, (Log{"enter Mover", "exit Mover"}));
            EXPECT_EQ(moverLog->events, (Log{"enter Other", "exit Other"}));
        } else {
            EXPECT_TRUE(otherLog->events.empty());
            EXPECT_TRUE(moverLog->events.empty());
        }
    }
}

TEST(Trigger, ADisabledColliderTakesNoPart) {
    TestWorld world;
    GameObject* mover = MakeMover(Kind::Kinematic, true);
    // Apart from this line the setup matches the first row of the table above, which does report
    // events, so silent logs can only come from the disabled collider.
    mover->GetComponent<eng::Collider>()->SetEnabled(false);
    auto* moverLog = mover->AddComponent<TriggerLog>();
    auto* otherLog = MakeOther(Kind::Static, true)->AddComponent<TriggerLog>();
    world.RunFor(2.5);
    EXPECT_TRUE(otherLog->events.empty());
    EXPECT_TRUE(moverLog->events.empty());
}

// The mover rests inside the volume; then something takes it out of physics.
TEST(Trigger, LeavingPhysicsEndsThePair) {
    const struct {
        const char* name;
        // `leave` takes the mover out of physics and `back` returns it. A null `back` marks a
        // mover that no longer exists afterwards.
        std::function<void(GameObject&)> leave, back;
        // What the mover itself has heard after leaving. An inactive object is not told of its own
        // exit, while one whose collider alone is disabled stays active and is.
        Log moverAfterLeave;
    } cases[] = {
        {"object deactivated",
         [](GameObject& m) { m.SetActive(false); },
         [](GameObject& m) { m.SetActive(true); },
         {"enter Other"}},
        {"collider disabled",
         [](GameObject& m) { m.GetComponent<eng::Collider>()->SetEnabled(false); },
         [](GameObject& m) { m.GetComponent<eng::Collider>()->SetEnabled(true); },
         {"enter Other", "exit Other"}},
        {"parent deactivated",
         [](GameObject& m) { m.transform().parent()->gameObject().SetActive(false); },
         [](GameObject& m) { m.transform().parent()->gameObject().SetActive(true); },
         {"enter Other"}},
        {"object destroyed", [](GameObject& m) { eng::Destroy(&m); }, nullptr, {"enter Other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        // Each case gets this parent, though only one row switches it off, so the rows differ in
        // nothing but how the mover leaves.
        GameObject* holder = GameObject::Create("Holder");
        GameObject* mover = MakeBall("Mover", Vec3(0, 0, 0), 0.25f);
        mover->transform().SetParent(&holder->transform());
        AddBody(mover, true);
        mover->GetComponent<eng::Collider>()->SetTrigger(true);
        auto* moverLog = mover->AddComponent<TriggerLog>();
        auto* otherLog = MakeOther(Kind::Static, true)->AddComponent<TriggerLog>();
        world.Step(3);
        // An assertion, because the checks on the exit mean nothing unless the pair has begun.
        ASSERT_EQ(otherLog->events, Log{"enter Mover"});

        // The reference turns false once the log's object is destroyed, so that can be tested
        // without touching the raw `moverLog` pointer, which must not be read after that.
        eng::Ref<TriggerLog> moverRef(moverLog);
        c.leave(*mover);
        // No step runs between leaving and this check: the exit has to arrive during the call that
        // takes the mover out, destruction included.
        EXPECT_EQ(otherLog->events, (Log{"enter Mover", "exit Mover"}));
        // Further steps must not report the same exit a second time.
        world.Step(6);
        EXPECT_EQ(otherLog->events, (Log{"enter Mover", "exit Mover"}));
        if (!c.back) {
            EXPECT_FALSE(moverRef);
            continue;
        }
        EXPECT_EQ(moverLog->events, c.moverAfterLeave);
        c.back(*mover);
        world.Step(3);
        // Coming back counts as a new pair, so the volume hears a second enter even though the
        // mover never changed place.
        EXPECT_EQ(otherLog->events, (Log{"enter Mover", "exit Mover", "enter Mover"}));
    }
}

// A trigger volume that kills what falls in, as the deadly ground does.
class KillVolume : public TriggerLog {
public:
    // The entry is recorded before the other object is destroyed. The exit is recorded by the
    // inherited handler, which is how the test sees that destruction ends the pair.
    void OnTriggerEnter(eng::Collider& other) override {
        TriggerLog::OnTriggerEnter(other);
        eng::Destroy(&other.gameObject());
    }
};

TEST(Trigger, DestroyingTheOtherSideInsideACallbackIsSafe) {
    TestWorld world;
    GameObject* a = MakeMover(Kind::Dynamic, false);
    GameObject* b = MakeMover(Kind::Dynamic, false);
    // Both movers are created as "Mover"; without a new name their log entries could not be told
    // apart.
    b->SetName("Second");
    // Equal x and speed bring both to the volume together, and z = -0.3 and 0.3 both lie within
    // its depth of -0.5 to 0.5.
    a->transform().SetPosition(Vec3(-3, 0, -0.3f));
    b->transform().SetPosition(Vec3(-3, 0, 0.3f));
    auto* volume = MakeOther(Kind::Static, true)->AddComponent<KillVolume>();
    eng::Ref<GameObject> refA(a), refB(b);
    world.RunFor(2.0);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    // Both enter in the same step; each exit follows its own destruction.
    ASSERT_EQ(volume->events.size(), 4u);
    // Entries are counted rather than compared as a list, so the test does not depend on which of
    // the two movers is handled first.
    EXPECT_EQ(std::count(volume->events.begin(), volume->events.end(), "exit Mover"), 1);
    EXPECT_EQ(std::count(volume->events.begin(), volume->events.end(), "exit Second"), 1);
    world.RunFor(1.0);
    EXPECT_EQ(volume->events.size(), 4u);
}

// A finish line that loads the next scene at once, which takes the physics
// world away while it is still delivering callbacks.
class LoadOnEnter : public eng::Component {
public:
    // The load happens inside the callback, so the scene that owns this component is replaced
    // before the call has returned to physics.
    void OnTriggerEnter(eng::Collider&) override { eng::World::Current().LoadScene(kEmptyScene); }
    static constexpr int kEmptyScene = 960;
};

TEST(Trigger, ACallbackMayReplaceTheSceneAtOnce) {
    // The scene must be registered before the run, since the callback loads it by this id. Its
    // empty builder adds no objects.
    eng::SceneManager::Register(LoadOnEnter::kEmptyScene, "Empty", [](eng::Scene&) {});
    TestWorld world;
    MakeMover(Kind::Dynamic, false);
    // The second mover starts at the same x with the same speed, so its entry falls in the same
    // step as the one that replaces the scene.
    MakeMover(Kind::Dynamic, false)->transform().SetPosition(Vec3(-3, 0, 0.3f));
    MakeOther(Kind::Static, true)->AddComponent<LoadOnEnter>();
    world.RunFor(2.0);
    EXPECT_EQ(world.world().activeScene().name(), "Empty");
    // The old physics world is gone, and the empty scene has not brought a new one into being.
    EXPECT_EQ(eng::PhysicsWorld::Active(), nullptr);
}

TEST(Trigger, TheBodyObjectHearsItsChildColliders) {
    TestWorld world;
    // This object has no collider of its own, so whatever its log holds must have come through the
    // child.
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition(Vec3(-3, 0, 0));
    AddBody(body, true);
    body->AddComponent<Slide>();
    auto* bodyLog = body->AddComponent<TriggerLog>();
    GameObject* hand = MakeBall("Hand", Vec3(-3, 0, 0), 0.2f);
    hand->transform().SetParent(&body->transform());
    auto* handLog = hand->AddComponent<TriggerLog>();
    auto* otherLog = MakeOther(Kind::Static, true)->AddComponent<TriggerLog>();
    world.RunFor(2.5);
    // The other side is told of the collider's own object, "Hand", and only once, although both
    // the hand and the body above it hear the event.
    EXPECT_EQ(otherLog->events, (Log{"enter Hand", "exit Hand"}));
    EXPECT_EQ(handLog->events, (Log{"enter Other", "exit Other"}));
    EXPECT_EQ(bodyLog->events, (Log{"enter Other", "exit Other"}));
}

TEST(Trigger, ABodyAsleepInsideAVolumeStaysInside) {
    TestWorld world;
    MakeGround();
    GameObject* crate = MakeBox("Crate", Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
    eng::Rigidbody* rb = AddBody(crate);
    // Centred at y = 1 and 2 m high, the zone spans y = 0 to 2 and holds the crate, which spans 0
    // to 1, from the start.
    auto* zone = MakeBox("Zone", Vec3(0, 1, 0), Vec3(4, 2, 4));
    zone->GetComponent<eng::Collider>()->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<TriggerLog>();
    ASSERT_TRUE(world.RunUntil([&] { return rb->IsSleeping(); }, 5.0));
    // A further second asleep must bring neither an exit nor a second enter.
    world.RunFor(1.0);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(zoneLog->events, Log{"enter Crate"});
}

}  // namespace
}  // namespace vorn::test
