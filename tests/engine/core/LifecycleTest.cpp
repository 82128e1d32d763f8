// The exact order of lifecycle callbacks, pinned as tables.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using eng::GameObject;
using vorn::test::Journal;
using vorn::test::Probe;
using ::testing::ElementsAreArray;

namespace {

// Drives scene loads, instantiation, activation and destruction in a TestWorld and compares the
// callbacks they cause with fixed lists. Probe components write into one static journal, which a
// test empties with TakeJournal between phases, so an expectation covers only what happened since
// the journal was last emptied. Loading a scene directly wakes its objects inside the call, while
// Start and the per-frame callbacks need a world.Step.
constexpr int kSceneA = 900;
constexpr int kSceneB = 901;

// While a scene is being built the probe is returned before its Awake has run, so the caller can
// still set onAwake on it.
Probe* AddProbe(const std::string& name, eng::Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Probe>();
}

// Reads and empties the journal in one step: std::exchange hands back the old entries and leaves
// an empty vector behind.
std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

class Lifecycle : public ::testing::Test {
protected:
    // A probe freed after the previous test's TearDown can still note "freed", because the world
    // is destroyed later than that call. Clearing here as well keeps such entries out of the next
    // table.
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }
    vorn::test::TestWorld world;
};

TEST_F(Lifecycle, SceneLoadAwakesInHierarchyOrderAfterTheWholeSceneIsBuilt) {
    eng::SceneManager::Register(kSceneA, "A", [](eng::Scene&) {
        AddProbe("B");
        Probe* a = AddProbe("A");
        // B is created first but ends up behind A in the hierarchy, so this lookup finds an object
        // whose own Awake has not run yet.
        a->onAwake = [](Probe& p) { p.Note(eng::World::Current().activeScene().Find("B") ? "seesB" : "noB"); };
        AddProbe("A1", &a->transform());
        // Moves A in front of B: the objects were created as B, A, A1, and the hierarchy now reads
        // A, A1, B.
        a->transform().SetSiblingIndex(0);  // hierarchy order differs from creation order
    });
    world.world().LoadScene(kSceneA);
    // Each object gets Awake and OnEnable as a pair before the next object's turn. The frame below
    // goes by phase instead: Start for all three, then Update, then LateUpdate.
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"A.Awake", "A.seesB", "A.OnEnable", "A1.Awake", "A1.OnEnable",
                                                 "B.Awake", "B.OnEnable"}));
    world.Step();  // 1/60 s: no physics step yet
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update",
                                                 "A.LateUpdate", "A1.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateWakesAtOnceAndStartsNextFrame) {
    eng::Prefabs::Register("probe-pair", [](eng::Transform* parent) {
        Probe* p = AddProbe("P", parent);
        AddProbe("P1", &p->transform());
        return &p->gameObject();
    });
    Probe* a = nullptr;
    eng::SceneManager::Register(kSceneA, "A", [&](eng::Scene&) { a = AddProbe("A"); });
    world.world().LoadScene(kSceneA);
    world.Step();
    // Limits the hook to one spawn. Otherwise the Update of the following step would instantiate a
    // second pair and add its entries to the last table.
    bool spawned = false;
    a->onUpdate = [&](Probe& p) {
        if (spawned) return;
        spawned = true;
        p.Note("before");
        // The whole pair gets Awake and OnEnable inside this call, between the two notes. It takes
        // no further part in this frame, so no LateUpdate of P or P1 follows.
        eng::Instantiate("probe-pair");
        p.Note("after");
    };
    TakeJournal();
    world.Step();
    // By the second frame enough time has built up for a physics step, so FixedUpdate appears
    // here, ahead of Update.
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"A.FixedUpdate", "A.Update", "A.before", "P.Awake", "P.OnEnable",
                                                 "P1.Awake", "P1.OnEnable", "A.after", "A.LateUpdate"}));
    world.Step();
    // The new objects are started before the physics step, so their first FixedUpdate already
    // comes after their Start.
    EXPECT_THAT(TakeJournal(),
                ElementsAreArray({"P.Start", "P1.Start", "A.FixedUpdate", "P.FixedUpdate", "P1.FixedUpdate", "A.Update",
                                  "P.Update", "P1.Update", "A.LateUpdate", "P.LateUpdate", "P1.LateUpdate"}));
}

TEST_F(Lifecycle, SetActiveOnAParentReachesTheWholeTreeOnce) {
    Probe* parent = nullptr;
    Probe* hidden = nullptr;
    eng::SceneManager::Register(kSceneA, "A", [&](eng::Scene&) {
        parent = AddProbe("Parent");
        AddProbe("Child", &parent->transform());
        hidden = AddProbe("Hidden", &parent->transform());
        hidden->gameObject().SetActive(false);
    });
    world.world().LoadScene(kSceneA);
    // Passing true includes the inactive Hidden, whose update entries would otherwise turn up in
    // the tables once it is switched on.
    for (Probe* p : parent->gameObject().GetComponentsInChildren<Probe>(true)) p->logUpdates = false;
    world.Step();
    // Hidden was inactive when the scene woke, so it has had neither Awake nor Start.
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable",
                                                 "Parent.Start", "Child.Start"}));

    parent->gameObject().SetActive(false);
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"Parent.OnDisable", "Child.OnDisable"}));
    // Child keeps its own active flag while Parent is off, and so comes back with Parent without a
    // call of its own.
    GameObject& child = parent->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    world.Step(3);
    EXPECT_TRUE(TakeJournal().empty());

    parent->gameObject().SetActive(true);
    hidden->gameObject().SetActive(true);
    // Parent and Child woke earlier and get only OnEnable again. Hidden gets its first Awake here,
    // and its Start waits for the next step.
    EXPECT_THAT(TakeJournal(),
                ElementsAreArray({"Parent.OnEnable", "Child.OnEnable", "Hidden.Awake", "Hidden.OnEnable"}));
    world.Step();
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"Hidden.Start"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateTakesEffectAtOnceAndFreesAtFrameEnd) {
    Probe *a = nullptr, *b = nullptr;
    eng::SceneManager::Register(kSceneA, "A", [&](eng::Scene&) {
        a = AddProbe("A");
        b = AddProbe("B");
        AddProbe("C");
    });
    world.world().LoadScene(kSceneA);
    world.Step();
    eng::Ref<Probe> refB(b);
    eng::Ref<GameObject> refBObject(&b->gameObject());
    bool done = false;
    a->onUpdate = [&](Probe& p) {
        if (done) return;
        done = true;
        eng::Destroy(&refB->gameObject());
        // Evaluated in the same Update, right after Destroy. Both references must already be null,
        // although B.freed is journaled only at the end of the frame.
        p.Note(refB || refBObject ? "refAlive" : "refNull");
    };
    TakeJournal();
    world.Step();
    // B.FixedUpdate ran before the destroy and stays in the list. B's Update and LateUpdate are
    // missing, while C, which comes after B, still gets both.
    EXPECT_THAT(TakeJournal(),
                ElementsAreArray({"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate", "A.Update", "B.OnDisable",
                                  "B.OnDestroy", "A.refNull", "C.Update", "A.LateUpdate", "C.LateUpdate", "B.freed"}));
    EXPECT_EQ(world.world().pendingFreeCount(), 0u);
    EXPECT_EQ(world.world().activeScene().Find("B"), nullptr);
}

TEST_F(Lifecycle, SceneChangeDestroysAllButKeptAliveObjects) {
    eng::Ref<Probe> kept;
    eng::SceneManager::Register(kSceneA, "A", [&](eng::Scene&) {
        Probe* k = AddProbe("K");
        k->logUpdates = false;
        // Moves K to the persistent scene, so the change to scene B must leave it alone: the
        // tables below have no entry for it.
        eng::KeepAlive(&k->gameObject());
        kept = k;
        AddProbe("O")->logUpdates = false;
    });
    eng::SceneManager::Register(kSceneB, "B", [](eng::Scene&) { AddProbe("N")->logUpdates = false; });
    world.world().LoadScene(kSceneA);
    world.Step();
    TakeJournal();

    auto op = eng::SceneManager::LoadSceneAsync(kSceneB);
    EXPECT_FALSE(op->isDone);
    world.Step();
    EXPECT_TRUE(op->isDone);
    // The old scene is disabled, destroyed and freed before anything of the new one wakes. N's
    // Start comes a frame later, as it does after a direct load.
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"O.OnDisable", "O.OnDestroy", "O.freed", "N.Awake", "N.OnEnable"}));
    world.Step();
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"N.Start"}));
    // A fatal check, because kept is dereferenced below.
    ASSERT_TRUE(kept);
    EXPECT_EQ(world.world().activeScene().name(), "B");
    EXPECT_EQ(&kept->gameObject().scene(), &world.world().persistentScene());
}

TEST_F(Lifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    eng::SceneManager::Register(kSceneA, "A", [](eng::Scene&) {
        AddProbe("Bad")->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
        AddProbe("Good");
    });
    world.world().LoadScene(kSceneA);
    // Only Good keeps its update entries. Bad is left with Bad.Start, so the table does not show
    // whether its LateUpdate ran.
    for (Probe* p : world.world().activeScene().FindObjectsOfType<Probe>()) p->logUpdates = p->name() == "Good";
    TakeJournal();
    eng::Log::BeginCapture();
    world.Step();
    EXPECT_TRUE(eng::Log::CapturedContains("boom", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // Bad comes first, so its Update throws before Good has had its turn. Good.Update shows that
    // the phase went on, and Good.LateUpdate that the frame did.
    EXPECT_THAT(TakeJournal(), ElementsAreArray({"Bad.Start", "Good.Start", "Good.Update", "Good.LateUpdate"}));
}

TEST_F(Lifecycle, HierarchyLookupsWalkDepthFirstInSiblingOrder) {
    Probe* root = AddProbe("Root");
    Probe* a = AddProbe("a", &root->transform());
    AddProbe("a1", &a->transform());
    Probe* b = AddProbe("b", &root->transform());
    // Only b1 is switched off, so the lookup without the flag must leave it out and still return
    // its parent b.
    AddProbe("b1", &b->transform())->gameObject().SetActive(false);
    std::vector<std::string> names;
    for (Probe* p : root->gameObject().GetComponentsInChildren<Probe>()) names.push_back(p->name());
    EXPECT_THAT(names, ElementsAreArray({"Root", "a", "a1", "b"}));
    names.clear();
    for (Probe* p : root->gameObject().GetComponentsInChildren<Probe>(true)) names.push_back(p->name());
    EXPECT_THAT(names, ElementsAreArray({"Root", "a", "a1", "b", "b1"}));
    // The search starts at the object itself, so a1 finds its own probe and not the one on a.
    EXPECT_EQ(a->transform().GetChild(0)->gameObject().GetComponentInParent<Probe>()->name(), "a1");
    // A path lookup also reaches an inactive object: b1 is still switched off here.
    EXPECT_EQ(root->transform().Find("b/b1")->gameObject().name(), "b1");
}

}  // namespace
