// Subscribing to the bus as the game's components do: what they keep ends with them, on private events as on
// public ones, and an owner that outlives scenes holds exactly one registration it makes again after a load.
#include "game/core/EventManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using vorn::AimInfo;
using vorn::EventManager;
using vorn::SceneIndex;

// Answers every private event with one handler per payload; each writes the name of the row being fired.
class Hearer : public eng::Component {
public:
    // Borrows the log, which must outlive this component; the fixture owns it.
    explicit Hearer(std::vector<std::string>* log) : log_(log) {}
    // The test sets this before each fire. The handlers are shared by payload type and can't tell
    // which event called them, so the name has to come from here.
    const char* firing = "";

    void Heard() { log_->emplace_back(firing); }
    void HeardBullet(vorn::Bullet*, AimInfo) { Heard(); }
    // Drops the reward callback without running it; only the arrival of the call counts.
    void HeardReward(std::function<void()>) { Heard(); }
    void HeardScene(SceneIndex) { Heard(); }

private:
    std::vector<std::string>* log_;
};

// Listen hands its subscription back to the caller, who must keep it for the handler to stay
// registered. Both functions capture nothing from a test, so the rows can be shared.
struct MemberRow {
    const char* name;
    std::function<eng::Subscription(Hearer*)> listen;
    std::function<void()> fire;
};

// Built on the first call and reused. Row order matters: the test fires in this order and expects
// the log to list the names in it.
const std::vector<MemberRow>& MemberRows() {
    static const std::vector<MemberRow> rows = {
        {"onHeadshotBulletTimeBegin",
         [](Hearer* h) { return EventManager::Register_onHeadshotBulletTimeBegin(h, &Hearer::HeardBullet); },
         [] { EventManager::Fire_onHeadshotBulletTimeBegin(nullptr, {}); }},
        {"onHeadshotBulletTimeEnd",
         [](Hearer* h) { return EventManager::Register_onHeadshotBulletTimeEnd(h, &Hearer::Heard); },
         [] { EventManager::Fire_onHeadshotBulletTimeEnd(); }},
        {"showRewardedVideoAd",
         [](Hearer* h) { return EventManager::Register_showRewardedVideoAd(h, &Hearer::HeardReward); },
         [] { EventManager::Fire_showRewardedVideoAd([] {}); }},
        {"showInterstitial", [](Hearer* h) { return EventManager::Register_showInterstitial(h, &Hearer::Heard); },
         [] { EventManager::Fire_showInterstitial(); }},
        {"resetRewardedVideoWatchCount",
         [](Hearer* h) { return EventManager::Register_resetRewardedVideoWatchCount(h, &Hearer::Heard); },
         [] { EventManager::Fire_onResetRewardedVideoWatchCount(); }},
        {"onCheckISAd", [](Hearer* h) { return EventManager::Register_onCheckISAd(h, &Hearer::Heard); },
         [] { EventManager::Fire_onCheckISAd(); }},
        {"onReloadLevel", [](Hearer* h) { return EventManager::Register_onReloadLevel(h, &Hearer::Heard); },
         [] { EventManager::Fire_onReloadLevel(); }},
        {"onNextLevel", [](Hearer* h) { return EventManager::Register_onNextLevel(h, &Hearer::Heard); },
         [] { EventManager::Fire_onNextLevel(); }},
        {"onLoadBonusScene", [](Hearer* h) { return EventManager::Register_onLoadBonusScene(h, &Hearer::HeardScene); },
         [] { EventManager::Fire_onLoadBonusScene(SceneIndex::BonusLevel_MassKill); }},
        {"onReturnLastLevel", [](Hearer* h) { return EventManager::Register_onReturnLastLevel(h, &Hearer::Heard); },
         [] { EventManager::Fire_onReturnLastLevel(); }},
    };
    return rows;
}

// A scene object that keeps one private and one public registration.
class SceneObject : public eng::Component {
public:
    explicit SceneObject(std::vector<std::string>* log) : log_(log) {}
    // The object's name goes first, so the log tells which scene's object answered: the one built
    // as "b" writes "b:next".
    void OnNextLevel() { log_->push_back(name() + ":next"); }
    void OnGameStart() { log_->push_back(name() + ":start"); }

protected:
    void Awake() override {
        // The scene wipe spares private events, so Keep is what ends this registration when the
        // object goes.
        Keep(EventManager::Register_onNextLevel(this, &SceneObject::OnNextLevel));
        Keep(EventManager::onGameStart.Subscribe(this, &SceneObject::OnGameStart));
    }

private:
    std::vector<std::string>* log_;
};

// Outlives scenes and makes its public registration again after each load, as the game manager does.
class RunObject : public eng::Component {
public:
    explicit RunObject(std::vector<std::string>* log) : log_(log) {}
    // The right side registers first, then the assignment ends the subscription held before.
    // Calling this twice therefore leaves one registration, not two.
    void AfterSceneLoad() { gameStart_ = EventManager::onGameStart.Subscribe(this, &RunObject::OnGameStart); }
    void OnGameStart() { log_->push_back("run:start"); }

private:
    std::vector<std::string>* log_;
    // Held in a member rather than passed to Keep, so that a later load can replace it.
    eng::Subscription gameStart_;
};

class BusSubscriptions : public ::testing::Test {
protected:
    // Two different levels, so that loading the second replaces the scene of the first.
    static constexpr int kLevelA = static_cast<int>(SceneIndex::Game_RedGreenLight_AsSoldier);
    static constexpr int kLevelB = static_cast<int>(SceneIndex::GameSugar_AsSoldier);

    void SetUp() override {
        eng::SceneManager::Register(kLevelA, "LevelA", [this](eng::Scene& s) { Build(s, "a"); });
        eng::SceneManager::Register(kLevelB, "LevelB", [this](eng::Scene& s) { Build(s, "b"); });
    }
    void TearDown() override {
        // The builders capture this fixture, so they are replaced before it is destroyed; a later
        // load would otherwise call into a dead object.
        eng::SceneManager::Register(kLevelA, "LevelA", nullptr);
        eng::SceneManager::Register(kLevelB, "LevelB", nullptr);
    }
    // Each level brings its own EventManager, whose destruction along with its scene clears the
    // public events. The name becomes the listener object's name and so its prefix in the log.
    void Build(eng::Scene& scene, const std::string& name) {
        scene.CreateGameObject("EventManager")->AddComponent<EventManager>();
        scene.CreateGameObject(name)->AddComponent<SceneObject>(&log);
    }
    void Load(int buildIndex) {
        const auto op = eng::SceneManager::LoadSceneAsync(buildIndex);
        // The load is finished by the step, not by the request. The assertion below leaves only
        // this helper when it fails; the calling test goes on.
        world.Step();
        ASSERT_TRUE(op->isDone);
    }

    // Members are destroyed in reverse order, so the log goes before the world. Nothing that runs
    // while the world shuts down may write to it.
    vorn::test::TestWorld world;
    std::vector<std::string> log;
};

// A copied registration line that subscribed to the wrong event, or a registration the destruction left on a
// run-long event, shows here.
TEST_F(BusSubscriptions, EveryPrivateEventsKeptRegistrationReachesItAndEndsWithItsOwner) {
    auto* hearer = eng::GameObject::Create("hearer")->AddComponent<Hearer>(&log);
    // One component holds a registration on every row's event, so destroying that single owner has
    // to end them all.
    for (const MemberRow& row : MemberRows()) hearer->Keep(row.listen(hearer));
    std::vector<std::string> names;
    for (const MemberRow& row : MemberRows()) {
        names.emplace_back(row.name);
        hearer->firing = row.name;
        row.fire();
    }
    // Suppose the onNextLevel row subscribed to onReloadLevel: the reload fire would write its
    // name twice and the next-level fire nothing, so the lists would differ.
    EXPECT_EQ(log, names);

    // Destruction is completed by the next step. The rows are fired once before that step and once
    // after it, to cover both the pending and the finished state.
    eng::Destroy(&hearer->gameObject());
    log.clear();
    eng::Log::BeginCapture();
    for (const MemberRow& row : MemberRows()) row.fire();
    world.Step();
    for (const MemberRow& row : MemberRows()) row.fire();
    // A dispatch that meets a handler of a dead owner skips it and logs this error. An empty log
    // alone would not tell a skipped handler from a removed one.
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
    EXPECT_TRUE(log.empty());
}

TEST_F(BusSubscriptions, ASceneObjectsKeptRegistrationsGoWithItsSceneWithoutAnError) {
    Load(kLevelA);
    // Capture starts before the second load, so errors logged during the switch count as well.
    eng::Log::BeginCapture();
    Load(kLevelB);
    EventManager::Fire_onNextLevel();
    EventManager::Fire_onGameStart();
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
    // The next-level line is the stronger check: the wipe alone would have silenced "a" on the
    // public onGameStart, but not on the private event.
    EXPECT_THAT(log, ElementsAre("b:next", "b:start"));
}

TEST_F(BusSubscriptions, AnOwnerThatRegistersAgainAfterEveryLoadHoldsExactlyOne) {
    Load(kLevelA);
    auto* run = eng::GameObject::Create("run")->AddComponent<RunObject>(&log);
    // Without this the object would go with LevelA, and the pointer used after the second load
    // would dangle.
    eng::KeepAlive(&run->gameObject());
    run->AfterSceneLoad();
    run->AfterSceneLoad();  // still registered: the new one replaces it
    EventManager::Fire_onGameStart();
    // "a" registered while its level was loading, so it comes first. A second registration left by
    // the repeated call would show as another "run:start".
    EXPECT_THAT(log, ElementsAre("a:start", "run:start"));

    Load(kLevelB);
    run->AfterSceneLoad();  // the wipe took the last one
    log.clear();
    EventManager::Fire_onGameStart();
    EXPECT_THAT(log, ElementsAre("b:start", "run:start"));
}

}  // namespace
