// The event bus: what a fire reaches, what survives a scene change, payloads, registration identity.
#include "game/core/EventManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using vorn::AimInfo;
using vorn::AttackDef;
using vorn::EventManager;
using vorn::LevelCompleteInfo;
using vorn::SceneIndex;

// Writes "name:what" for every handler that runs.
class Recorder : public eng::Component {
public:
    // The name is the label written to the log. The log itself is borrowed and must outlive the
    // component.
    Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    void OnGameStart() { Write("start"); }
    void OnNextLevel() { Write("next"); }
    void OnReloadLevel() { Write("reload"); }
    void OnOtherReload() { Write("other-reload"); }
    void OnCheckISAd() { Write("check"); }
    void OnLevelCompleted(LevelCompleteInfo info) {
        // Read from the bus inside the handler, not taken from the payload. The line therefore
        // shows whether the result was recorded before the handlers ran: firing {true, false} must
        // give "done true false last true false".
        const LevelCompleteInfo last = EventManager::LastLevelCompletedInfo;
        Write(fmt::format("done {} {} last {} {}", info.isSuccess, info.isProgressive, last.isSuccess,
                          last.isProgressive));
    }
    // Also re-registered on the next fire: this one must not run during the current one.
    void OnLevelCompletedLeaving(LevelCompleteInfo) {
        Write("leaving");
        // Owner and member function together identify the registration, so the same pair that was
        // added must be passed here.
        EventManager::onLevelCompleted.Remove(this, &Recorder::OnLevelCompletedLeaving);
    }

protected:
    void Write(const std::string& what) { log_->push_back(name_ + ":" + what); }

    std::string name_;
    std::vector<std::string>* log_;
};

// A scene object as the game writes them: every registration kept until the object is destroyed.
class SceneListener : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // Two public registrations and one private. The scene wipe clears the public pair by itself,
    // while the private one depends on Keep.
    void Awake() override {
        Keep(EventManager::onGameStart.Subscribe(this, &Recorder::OnGameStart));
        Keep(EventManager::onLevelCompleted.Subscribe(this, &Recorder::OnLevelCompleted));
        Keep(EventManager::Register_onNextLevel(this, &Recorder::OnNextLevel));
    }
};

// Lives for the whole run, like the game manager: a private request handler, plus a public one it must
// register again after every scene load.
class Keeper : public Recorder {
public:
    using Recorder::Recorder;

    // The new subscription ends the old one, wiped or not.
    void AfterSceneLoad() { gameStart_ = EventManager::onGameStart.Subscribe(this, &Recorder::OnGameStart); }

protected:
    void Awake() override {
        // Made once for the whole run: private events keep their handlers across loads, so
        // AfterSceneLoad must not repeat this one.
        Keep(EventManager::Register_onNextLevel(this, &Recorder::OnNextLevel));
        // The first registration goes through the same path as later ones, so there is one slot to
        // replace and never a second copy.
        AfterSceneLoad();
    }

private:
    // Replaced on each AfterSceneLoad, which is why it isn't handed to Keep.
    eng::Subscription gameStart_;
};

// Destroys its own object from inside a dispatch; the kept registration ends with it.
class SelfDestroyer : public Recorder {
public:
    using Recorder::Recorder;
    // Hides the Recorder method of the same name, which is not virtual. The registration must
    // therefore name SelfDestroyer's own version, or the object would never be destroyed.
    void OnReloadLevel() {
        Write("reload");
        // Memory is released at the next world step, not here, so the running dispatch can still
        // return through this object.
        eng::Destroy(&gameObject());
    }

protected:
    void Awake() override { Keep(EventManager::Register_onReloadLevel(this, &SelfDestroyer::OnReloadLevel)); }
};

class Bus : public ::testing::Test {
protected:
    static constexpr int kLevelA = static_cast<int>(SceneIndex::Game_RedGreenLight_AsSoldier);
    static constexpr int kLevelB = static_cast<int>(SceneIndex::GameSugar_AsSoldier);
    // A scene with an EventManager and no listener. Loading it wipes the public events without
    // adding handlers that would blur the result.
    static constexpr int kTransition = static_cast<int>(SceneIndex::Transition);

    void SetUp() override {
        eng::SceneManager::Register(kLevelA, "LevelA", [this](eng::Scene& s) { BuildLevel(s, "a"); });
        eng::SceneManager::Register(kLevelB, "LevelB", [this](eng::Scene& s) { BuildLevel(s, "b"); });
        eng::SceneManager::Register(kTransition, "Transition", [](eng::Scene& s) {
            s.CreateGameObject("EventManager")->AddComponent<EventManager>();
        });
    }
    void TearDown() override {
        // The builders point at this fixture.
        eng::SceneManager::Register(kLevelA, "LevelA", nullptr);
        eng::SceneManager::Register(kLevelB, "LevelB", nullptr);
        eng::SceneManager::Register(kTransition, "Transition", nullptr);
    }

    // The listener's name serves both as object name and as log label, so "a" and "b" tell the two
    // levels apart.
    void BuildLevel(eng::Scene& scene, const std::string& listener) {
        scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
        scene.CreateGameObject(listener)->AddComponent<SceneListener>(listener, &log);
    }

    void Load(int buildIndex) {
        const auto op = eng::SceneManager::LoadSceneAsync(buildIndex);
        // LoadSceneAsync only starts the load; this step carries it out, including the end of the
        // old scene. Tests may use the new scene's handlers once this returns.
        world.Step();
        ASSERT_TRUE(op->isDone);
    }

    template <class T>
    T* Make(const std::string& name) {
        // The game object owns the component, so the returned pointer is only borrowed. It dangles
        // once the object is destroyed, which a scene load also does unless the object is kept
        // alive.
        return eng::GameObject::Create(name)->AddComponent<T>(name, &log);
    }

    vorn::test::TestWorld world;
    // Handlers and components hold pointers to this log, and it is destroyed before the world
    // above. Nothing may write to it during the world's shutdown.
    std::vector<std::string> log;
};

TEST_F(Bus, FiringWithoutHandlersDoesNothingButTheLevelResultIsStillRecorded) {
    EventManager::Fire_onGameStart();
    EventManager::Fire_onInfoText("nobody listens");
    EventManager::Fire_onNextLevel();
    // The reward callback would write to the log, so the empty log below also proves that the bus
    // never runs the callback on its own when no handler takes it.
    EventManager::Fire_showRewardedVideoAd([this] { log.push_back("rewarded"); });
    EventManager::Fire_onLevelCompleted({true, true});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(EventManager::LastLevelCompletedInfo.get(), (LevelCompleteInfo{true, true}));
}

TEST_F(Bus, EveryLevelCompletedFireRunsTheHandlersWithTheResultAlreadyRecorded) {
    auto* a = Make<Recorder>("a");
    // Add returns no subscription to hold, unlike Subscribe: the handler stays until it is removed
    // or the event is wiped.
    EventManager::onLevelCompleted.Add(a, &Recorder::OnLevelCompleted);
    EventManager::Fire_onLevelCompleted({true, false});
    EventManager::Fire_onLevelCompleted({false, true});
    // The two results are opposites on purpose. If the value were recorded after the handlers, the
    // second line would end in "last true false".
    EXPECT_THAT(log, ElementsAre("a:done true false last true false", "a:done false true last false true"));
}

TEST_F(Bus, AfterASceneChangePublicEventsReachOnlyTheNewSceneWhilePrivateOnesKeepTheirHandlers) {
    Load(kLevelA);
    // Created after LevelA, but it outlives it. Its private registration is therefore older than
    // the one LevelB's listener makes, which decides the order expected at the end.
    auto* keeper = Make<Keeper>("keeper");
    eng::KeepAlive(&keeper->gameObject());
    EventManager::Fire_onLevelCompleted({true, false});
    EXPECT_EQ(EventManager::LastLevelCompletedInfo.get(), (LevelCompleteInfo{true, false}));

    Load(kLevelB);
    // Drops the line LevelA's listener wrote for the completed level, so only what happens after
    // the change is compared.
    log.clear();
    // The last result belongs to the scene as the public events do: {true, false} from LevelA is
    // back to {false, false} here.
    EXPECT_EQ(EventManager::LastLevelCompletedInfo.get(), (LevelCompleteInfo{false, false}));
    EventManager::Fire_onGameStart();
    EventManager::Fire_onNextLevel();
    // The keeper's onGameStart went with the old scene; registering again gives it exactly one.
    keeper->AfterSceneLoad();
    EventManager::Fire_onGameStart();
    // The first onGameStart reaches only "b". The private event reaches the keeper first, as the
    // older registration. The second onGameStart then runs "b" before the keeper, which had just
    // registered again. "a" appears nowhere.
    EXPECT_THAT(log, ElementsAre("b:start", "keeper:next", "b:next", "b:start", "keeper:start"));
}

// One row per event: register a handler that notes the event's name, and fire it.
struct EventRow {
    // Listen takes a handler without arguments and wraps it to fit the event's payload, so one
    // loop can drive events of different signatures. The returned subscription must be held by the
    // caller.
    const char* name;
    std::function<eng::Subscription(std::function<void()>)> listen;
    std::function<void()> fire;
};

const std::vector<EventRow>& PrivateRows() {
    using H = std::function<void()>;
    // In the showRewardedVideoAd row the unnamed H parameter is the reward callback and is
    // dropped, while the captured h is the test's handler. The two share a type, so mixing them up
    // would still compile.
    static const std::vector<EventRow> rows = {
        {"onHeadshotBulletTimeBegin",
         [](H h) { return EventManager::Register_onHeadshotBulletTimeBegin([h](vorn::Bullet*, AimInfo) { h(); }); },
         [] { EventManager::Fire_onHeadshotBulletTimeBegin(nullptr, {}); }},
        {"onHeadshotBulletTimeEnd", [](H h) { return EventManager::Register_onHeadshotBulletTimeEnd(h); },
         [] { EventManager::Fire_onHeadshotBulletTimeEnd(); }},
        {"showRewardedVideoAd", [](H h) { return EventManager::Register_showRewardedVideoAd([h](H) { h(); }); },
         [] { EventManager::Fire_showRewardedVideoAd([] {}); }},
        {"showInterstitial", [](H h) { return EventManager::Register_showInterstitial(h); },
         [] { EventManager::Fire_showInterstitial(); }},
        {"resetRewardedVideoWatchCount", [](H h) { return EventManager::Register_resetRewardedVideoWatchCount(h); },
         [] { EventManager::Fire_onResetRewardedVideoWatchCount(); }},
        {"onCheckISAd", [](H h) { return EventManager::Register_onCheckISAd(h); },
         [] { EventManager::Fire_onCheckISAd(); }},
        {"onReloadLevel", [](H h) { return EventManager::Register_onReloadLevel(h); },
         [] { EventManager::Fire_onReloadLevel(); }},
        {"onNextLevel", [](H h) { return EventManager::Register_onNextLevel(h); },
         [] { EventManager::Fire_onNextLevel(); }},
        {"onLoadBonusScene", [](H h) { return EventManager::Register_onLoadBonusScene([h](SceneIndex) { h(); }); },
         [] { EventManager::Fire_onLoadBonusScene(SceneIndex::BonusLevel_MassKill); }},
        {"onReturnLastLevel", [](H h) { return EventManager::Register_onReturnLastLevel(h); },
         [] { EventManager::Fire_onReturnLastLevel(); }},
    };
    return rows;
}

const std::vector<EventRow>& PublicRows() {
    using H = std::function<void()>;
    // Subscribe is used rather than Add because the wipe test needs handles whose active state it
    // can query.
    static const std::vector<EventRow> rows = {
        {"onGameStart", [](H h) { return EventManager::onGameStart.Subscribe(h); },
         [] { EventManager::Fire_onGameStart(); }},
        {"onLevelCompleted",
         [](H h) { return EventManager::onLevelCompleted.Subscribe([h](LevelCompleteInfo) { h(); }); },
         [] {
             // This fire also overwrites the last level result, which a test using these rows must
             // not rely on staying unchanged.
             EventManager::Fire_onLevelCompleted({true, false});
         }},
        {"onAttack", [](H h) { return EventManager::onAttack.Subscribe([h](AttackDef) { h(); }); },
         [] { EventManager::Fire_onAttack({}); }},
        {"onCoinChanged", [](H h) { return EventManager::onCoinChanged.Subscribe([h](int, int) { h(); }); },
         [] { EventManager::Fire_onCoinChanged(5, 10); }},
        {"onInfoText", [](H h) { return EventManager::onInfoText.Subscribe([h](std::string) { h(); }); },
         [] { EventManager::Fire_onInfoText("x"); }},
        {"onTimerEnd", [](H h) { return EventManager::onTimerEnd.Subscribe([h](vorn::Team) { h(); }); },
         [] { EventManager::Fire_onTimerEnd(vorn::Team::Gamer); }},
        {"onUpgradeSelected",
         [](H h) { return EventManager::onUpgradeSelected.Subscribe([h](vorn::Upgrade*) { h(); }); },
         [] { EventManager::Fire_onUpgradeSelected(nullptr); }},
    };
    return rows;
}

std::vector<std::string> NamesOf(const std::vector<EventRow>& rows) {
    std::vector<std::string> names;
    for (const EventRow& row : rows) names.emplace_back(row.name);
    return names;
}

TEST_F(Bus, TheSceneWipeClearsPublicEventsAndSparesEveryPrivateOne) {
    // The starting scene gets its EventManager by hand, since no builder ran for it. Without one,
    // the load below would have nothing to destroy and so no wipe to test.
    eng::GameObject::Create("EventManager")->AddComponent<EventManager>();
    // Holds every subscription to the end of the test. A discarded one would end its registration
    // at once, and the checks would then pass or fail for the wrong reason.
    std::vector<eng::Subscription> privates, publics;
    for (const EventRow& row : PrivateRows()) {
        // The name is captured by value as a pointer to a literal in the static table, so it stays
        // valid however long the handler lives.
        privates.push_back(row.listen([this, name = row.name] { log.emplace_back(name); }));
    }
    for (const EventRow& row : PublicRows()) {
        publics.push_back(row.listen([this, name = row.name] { log.emplace_back(name); }));
    }
    for (const EventRow& row : PublicRows()) row.fire();
    EXPECT_EQ(log, NamesOf(PublicRows())) << "each public fire reaches its own handler before the wipe";

    Load(kTransition);  // destroys the EventManager above
    log.clear();
    // Private rows are fired before public ones. The log can equal the private names alone only if
    // each private handler ran once and no public handler ran.
    for (const auto* rows : {&PrivateRows(), &PublicRows()}) {
        for (const EventRow& row : *rows) row.fire();
    }
    EXPECT_EQ(log, NamesOf(PrivateRows()));
    for (size_t i = 0; i < privates.size(); ++i) EXPECT_TRUE(privates[i].active()) << PrivateRows()[i].name;
    // The wipe must also reach the handles: an owner asking its subscription after a load has to
    // learn that it is gone. Subscriptions were stored in row order, so the index finds the
    // matching name.
    for (size_t i = 0; i < publics.size(); ++i) EXPECT_FALSE(publics[i].active()) << PublicRows()[i].name;
}

TEST_F(Bus, ChangesMadeDuringALevelCompletedDispatchApplyFromTheNextFire) {
    auto* leaver = Make<Recorder>("leaver");
    auto* late = Make<Recorder>("late");
    auto* b = Make<Recorder>("b");
    // Registration order sets up the case: the leaver removes itself while two handlers are still
    // waiting behind it, and neither may be skipped.
    EventManager::onLevelCompleted.Add(leaver, &Recorder::OnLevelCompletedLeaving);
    EventManager::onLevelCompleted.Add(
        [late](LevelCompleteInfo) { EventManager::onLevelCompleted.Add(late, &Recorder::OnLevelCompleted); });
    EventManager::onLevelCompleted.Add(b, &Recorder::OnLevelCompleted);

    EventManager::Fire_onLevelCompleted({true, false});
    // The second handler writes nothing itself. "late" was added during this fire and must not run
    // in it, while "b" still runs although the list changed in front of it.
    EXPECT_THAT(log, ElementsAre("leaver:leaving", "b:done true false last true false"));
    log.clear();
    EventManager::Fire_onLevelCompleted({false, false});
    // The leaver is gone and "late" now runs, behind "b" because it was added after it. The adding
    // handler runs again too, yet its new Add brings no second "late" line into this fire.
    EXPECT_THAT(log, ElementsAre("b:done false false last false false", "late:done false false last false false"));
}

TEST_F(Bus, AHandlerWhoseOwnerDiesInsideTheDispatchLetsTheRestRunAndIsGoneAfterwards) {
    // Registers in Awake, ahead of "b", so the object is destroyed while a handler is still
    // waiting. The pointer is not kept because the object is gone after the step.
    Make<SelfDestroyer>("doomed");
    auto* b = Make<Recorder>("b");
    // Must stay in scope until the last fire; ending it earlier would remove the registration of
    // "b".
    const eng::Subscription reload = EventManager::Register_onReloadLevel(b, &Recorder::OnReloadLevel);
    eng::Log::BeginCapture();
    EventManager::Fire_onReloadLevel();
    world.Step();
    EventManager::Fire_onReloadLevel();
    // Keep removed the registration together with its owner, so the second fire finds nothing to
    // skip and reports nothing.
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // One line from the doomed object and two from "b": the first fire ran both handlers, the
    // second only the survivor.
    EXPECT_THAT(log, ElementsAre("doomed:reload", "b:reload", "b:reload"));
}

TEST_F(Bus, UnregisterRemovesTheLatestRegistrationOfThatOwnerAndOperation) {
    auto* a = Make<Recorder>("a");
    auto* b = Make<Recorder>("b");
    eng::Subscriptions held;  // ending them would hide what Unregister does
    // Four registrations with near matches: "a" has the same operation twice, at both ends, with
    // another owner and another operation between them. Each part of the identity is thus put to
    // the test.
    held.Add(EventManager::Register_onReloadLevel(a, &Recorder::OnReloadLevel));
    held.Add(EventManager::Register_onReloadLevel(b, &Recorder::OnReloadLevel));
    held.Add(EventManager::Register_onReloadLevel(a, &Recorder::OnOtherReload));
    held.Add(EventManager::Register_onReloadLevel(a, &Recorder::OnReloadLevel));

    EventManager::Unregister_onReloadLevel(a, &Recorder::OnReloadLevel);
    EventManager::Unregister_onReloadLevel(b, &Recorder::OnOtherReload);  // never registered: no change
    EventManager::Fire_onReloadLevel();
    // The order shows which duplicate went. Had the oldest been removed, "a:reload" would come
    // last instead of first.
    EXPECT_THAT(log, ElementsAre("a:reload", "b:reload", "a:other-reload"));

    log.clear();
    // The remaining duplicate goes now. One call removes one registration, so an owner that
    // registered twice has to unregister twice.
    EventManager::Unregister_onReloadLevel(a, &Recorder::OnReloadLevel);
    EventManager::Fire_onReloadLevel();
    EXPECT_THAT(log, ElementsAre("b:reload", "a:other-reload"));
}

TEST_F(Bus, AHandlerLeftBehindByADestroyedOwnerIsSkippedWithAnError) {
    auto* gone = Make<Recorder>("gone");
    auto* b = Make<Recorder>("b");
    // Held here rather than kept by their owners: the destroyed one's stays behind.
    eng::Subscriptions held;
    held.Add(EventManager::Register_onCheckISAd(gone, &Recorder::OnCheckISAd));
    held.Add(EventManager::Register_onCheckISAd(b, &Recorder::OnCheckISAd));
    // Only the owner is destroyed. Its registration lives on in the held list, which is the state
    // under test, and the pointer must not be used after the step.
    eng::Destroy(&gone->gameObject());
    world.Step();  // its memory is freed now

    eng::Log::BeginCapture();
    EventManager::Fire_onCheckISAd();
    // The bus has to notice the dead owner without calling into its freed memory. It reports the
    // handler and goes on, so "b" still gets its turn.
    EXPECT_TRUE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_THAT(log, ElementsAre("b:check"));
}

// A damageable scene object, the kind an AttackDef points at.
class Target : public eng::Component, public vorn::IDamagable {
public:
    void GetDamage(AttackDef&) override {}
    // Returns true so that the attack row can tell a delivered target from a null one, for which
    // it prints false.
    bool IsFlesh() override { return true; }
};

TEST_F(Bus, PayloadsArriveAsFired) {
    auto* target = eng::GameObject::Create("contestant 067")->AddComponent<Target>();
    int marker = 0;
    // The address serves only as a recognisable token. Handlers compare these two pointers and
    // must never dereference them, as no Bullet or SkinData lives there.
    auto* bullet = reinterpret_cast<vorn::Bullet*>(&marker);
    auto* skin = reinterpret_cast<vorn::SkinData*>(&marker);
    // The damage field is left at its default, which the last "0" in the expected attack text
    // shows.
    AttackDef attack;
    attack.aimInfo.damagePos = {1.0f, 2.0f, 3.0f};
    attack.aimInfo.target = target;
    attack.aimInfo.isPlayer = true;
    attack.isBulletTime = true;
    AimInfo aim;
    aim.damagePos = {0.0f, -4.0f, 8.5f};

    // Each row registers a handler that writes the payload as text into the given string, fires
    // the event once, and leaves the comparison to the loop below.
    struct Row {
        const char* event;
        std::function<void(std::string&)> listenAndFire;
        std::string expected;
    };
    // Handlers registered with Add stay behind after their row, holding a reference to a string
    // that is gone by then. Each such event may therefore be fired by one row only; a second row
    // would run the first one's handler on a dead string.
    const std::vector<Row> rows = {
        {"onToggle",
         [](std::string& got) {
             EventManager::onToggle.Add(
                 [&got](vorn::ToggleType t, bool on) { got = fmt::format("{} {}", static_cast<int>(t), on); });
             // A non-zero number, so a payload replaced by a default value would not pass
             // unnoticed.
             EventManager::Fire_onToggle(static_cast<vorn::ToggleType>(1), true);
         },
         "1 true"},
        {"onCoinChanged",
         [](std::string& got) {
             EventManager::onCoinChanged.Add(
                 [&got](int delta, int total) { got = fmt::format("{} {}", delta, total); });
             // The two integers differ in sign and size, so swapping delta and total would give
             // "250 -50" and fail.
             EventManager::Fire_onCoinChanged(-50, 250);
         },
         "-50 250"},
        {"onInfoText",
         [](std::string& got) {
             EventManager::onInfoText.Add([&got](std::string text) { got = text; });
             EventManager::Fire_onInfoText("Player 456 Eliminated");
         },
         "Player 456 Eliminated"},
        {"onPreviewAreaRotate",
         [](std::string& got) {
             EventManager::onPreviewAreaRotate.Add(
                 [&got](eng::Vec3 e) { got = fmt::format("{} {} {}", e.x, e.y, e.z); });
             EventManager::Fire_onPreviewAreaRotate({1.5f, -2.0f, 0.25f});
         },
         "1.5 -2 0.25"},
        {"onLightStateChanged",
         [](std::string& got) {
             EventManager::onLightStateChanged.Add(
                 [&got](vorn::LightState s) { got = fmt::format("{}", static_cast<int>(s)); });
             // Compared as a number: the expected "1" pins the value of Red, so reordering the
             // enumerators would fail here.
             EventManager::Fire_onLightStateChanged(vorn::LightState::Red);
         },
         "1"},
        {"onOpenSkinPanel",
         [](std::string& got) {
             EventManager::onOpenSkinPanel.Add(
                 [&got](LevelCompleteInfo i) { got = fmt::format("{} {}", i.isSuccess, i.isProgressive); });
             // The flags differ so that a swap shows up as "true false".
             EventManager::Fire_onOpenSkinPanel({false, true});
         },
         "false true"},
        {"onSkinClicked",
         [skin](std::string& got) {
             EventManager::onSkinClicked.Add(
                 [&got, skin](vorn::SkinData* s, int index) { got = fmt::format("{} {}", s == skin, index); });
             EventManager::Fire_onSkinClicked(skin, 3);
         },
         "true 3"},
        {"onAttack",
         [attack](std::string& got) {
             EventManager::onAttack.Add([&got](AttackDef a) {
                 const AimInfo& i = a.aimInfo;
                 // Reads as position 1 2 3, then isPlayer, isBulletTime, the target's answer and
                 // the damage. The sixth value is true only if the target pointer arrived and can
                 // be called.
                 got = fmt::format("{} {} {} {} {} {} {}", i.damagePos.x, i.damagePos.y, i.damagePos.z, i.isPlayer,
                                   a.isBulletTime, i.target ? i.target->IsFlesh() : false, a.damage);
             });
             EventManager::Fire_onAttack(attack);
         },
         "1 2 3 true true true 0"},
        {"onLoadBonusScene",
         [](std::string& got) {
             // Held in a local so that the handler lasts through the fire and ends with the row.
             // Without the variable the registration would be over before the event is fired.
             const eng::Subscription s = EventManager::Register_onLoadBonusScene(
                 [&got](SceneIndex index) { got = vorn::SceneIndexName(index); });
             EventManager::Fire_onLoadBonusScene(SceneIndex::GameSugar_AsGamer);
         },
         "GameSugar_AsGamer"},
        {"showRewardedVideoAd",
         [](std::string& got) {
             // The handler runs the callback it receives, so "rewarded" appears only if the
             // callable passed through the bus intact.
             const eng::Subscription s =
                 EventManager::Register_showRewardedVideoAd([](std::function<void()> reward) { reward(); });
             EventManager::Fire_showRewardedVideoAd([&got] { got = "rewarded"; });
         },
         "rewarded"},
        {"onHeadshotBulletTimeBegin",
         [bullet, aim](std::string& got) {
             const eng::Subscription s =
                 EventManager::Register_onHeadshotBulletTimeBegin([&got, bullet](vorn::Bullet* b, AimInfo i) {
                     // The x component is left out, so this row checks the pointer and the other
                     // two coordinates: -4 and 8.5.
                     got = fmt::format("{} {} {}", b == bullet, i.damagePos.y, i.damagePos.z);
                 });
             EventManager::Fire_onHeadshotBulletTimeBegin(bullet, aim);
         },
         "true -4 8.5"},
    };
    for (const Row& row : rows) {
        // Stays in place if the handler never runs, which makes a lost call easy to tell from a
        // wrong payload in the failure text.
        std::string got = "(not called)";
        row.listenAndFire(got);
        EXPECT_EQ(got, row.expected) << row.event;
    }
}

TEST(BusLifetime, EveryEventAndTheLastResultStartCleanInANewWorld) {
    // Declared ahead of the worlds and the subscription because the handlers refer to it; it must
    // be destroyed last.
    std::vector<std::string> log;
    eng::Subscription next;  // outlives the first world, as a run-long owner's would
    {
        // No EventManager here, so only the new world can clear these.
        vorn::test::TestWorld first;
        // Private events survive scene changes, so this one shows that a new world clears more
        // than a scene wipe does.
        next = EventManager::Register_onNextLevel([&log] { log.push_back("next"); });
        EventManager::onGameStart.Add([&log] { log.push_back("start"); });
        // Leaves a result that differs from the default in both flags, so the final check can't
        // pass by chance.
        EventManager::Fire_onLevelCompleted({true, true});
    }
    // Created after the first world has ended at the brace above; the two never exist together.
    vorn::test::TestWorld second;
    EventManager::Fire_onNextLevel();
    EventManager::Fire_onGameStart();
    EXPECT_TRUE(log.empty());
    // The handle was neither reset nor replaced by the test, so it is inactive only because the
    // bus dropped its registration.
    EXPECT_FALSE(next.active());
    EXPECT_EQ(EventManager::LastLevelCompletedInfo.get(), (LevelCompleteInfo{false, false}));
}

}  // namespace
