// The level controller base: its three countdowns, the bullet-time freeze, what it announces when its scene
// begins, and how a completed level stops everything.
#include "game/core/VornGamesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameOffer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn::test {
namespace {

constexpr int kLevelScene = static_cast<int>(SceneIndex::GameSugar_AsSoldier);

// Test double for the abstract side of the controller. The using-declarations make the three timer
// starters callable from the tests, and the time-end hooks only note their name, without calling
// the base, so `ends` shows which timers ran out and in what order.
class TimerLevel : public VornGamesManager {
public:
    LevelKind GetLevelKind() const override { return LevelKind::Regular; }
    using VornGamesManager::SetActiveTimer_BonusLevel;
    using VornGamesManager::SetActiveTimer_Gamer;
    using VornGamesManager::SetActiveTimer_Player;

    std::vector<std::string> ends;
    // When false, a death goes on to the base handler, which fails the level; when true, it is
    // only noted in `ends` and the base never hears of it.
    bool ownPlayerDeath = false;

protected:
    void onGamerTimeEnd() override { ends.push_back("gamer"); }
    void onPlayerTimeEnd() override { ends.push_back("player"); }
    void onBonusLevelTimeEnd() override { ends.push_back("bonus"); }
    void onPlayerDeath() override {
        if (ownPlayerDeath) {
            ends.push_back("own death");
        } else {
            VornGamesManager::onPlayerDeath();
        }
    }
};

// What the timer display would see, with the game-time second of each event.
struct Recorder {
    struct Tick {
        double at;
        int value;
    };
    std::vector<Tick> ticks;
    std::vector<std::string> events;

    // The handlers capture this recorder's address, so it may be emptied in place but not moved.
    // Load calls this once per scene, because these handlers go with the scene they were added in;
    // a repeated call within one scene would record everything twice.
    void Attach() {
        // Stamped with unscaled time, so a slowed count shows as wider gaps between ticks.
        EventManager::onTimerTick.Add([this](int v) { ticks.push_back({eng::Time::unscaledTime(), v}); });
        EventManager::onTimerEnd.Add([this](Team t) { events.push_back(t == Team::Gamer ? "end gamer" : "end player"); });
        EventManager::onTimerSetActive.Add([this](bool s) { events.push_back(s ? "show" : "hide"); });
        EventManager::onTimerTypeChange.Add([this](Team t) { events.push_back(t == Team::Gamer ? "type gamer" : "type player"); });
        EventManager::gameOfferAfterGame.Add([this](GameOffer* o) { events.push_back("offer " + o->gameID); });
        EventManager::onLevelCompleted.Add([this](LevelCompleteInfo i) {
            events.push_back(std::string("completed ") + (i.isSuccess ? "win" : "loss"));
        });
    }
    std::vector<int> Values() const {
        std::vector<int> v;
        for (const Tick& t : ticks) v.push_back(t.value);
        return v;
    }
};

std::shared_ptr<GameOffer> Offer(const std::string& id) {
    auto offer = std::make_shared<GameOffer>();
    offer->gameID = id;
    return offer;
}

class LevelControllerTest : public ::testing::Test {
protected:
    // The advert check is a private event: it outlives scenes, so it is registered once per test.
    void SetUp() override {
        // The callback captures the fixture, so TearDown must end the registration; otherwise the
        // next test's advert check would call into a fixture that is gone.
        checkAd_ = EventManager::Register_onCheckISAd([this] { recorder_.events.push_back("check ad"); });
    }
    void TearDown() override { checkAd_.End(); }

    // Loads a level scene holding one TimerLevel; `setup` authors its fields.
    TimerLevel& Load(std::function<void(TimerLevel&)> setup = {}) {
        // `setup` is captured by value because the builder is stored and runs later, inside
        // LoadScene. It sets the fields before the first step, so the controller already sees them
        // when its scene begins.
        eng::SceneManager::Register(kLevelScene, "GameSugar_AsSoldier", [setup](eng::Scene& s) {
            s.CreateGameObject("EventManager")->AddComponent<EventManager>();
            auto* level = s.CreateGameObject("Level")->AddComponent<TimerLevel>();
            if (setup) setup(*level);
        });
        // The order matters: the recorder attaches after the load, when the scene's own handlers
        // are in place, and before the first step, so that it hears what the controller announces
        // as it begins.
        world_.world().LoadScene(kLevelScene);
        recorder_.Attach();
        world_.Step();  // the scene begins
        // The level belongs to the active scene, so the reference is good only until another scene
        // is loaded.
        return *eng::SceneManager::GetActiveScene().FindObjectOfType<TimerLevel>();
    }
    double Now() const { return eng::Time::unscaledTime(); }

    TestWorld world_;
    Recorder recorder_;
    eng::Subscription checkAd_;
};

// Both ends are included: Countdown(25, 23) gives 25, 24, 23. A `from` below `to` gives an empty
// list.
std::vector<int> Countdown(int from, int to) {
    std::vector<int> v;
    for (int i = from; i >= to; --i) v.push_back(i);
    return v;
}

TEST_F(LevelControllerTest, TheGamerTimerTicksOncePerSecondFrom25To0AndEndsAbout25SecondsLater) {
    TimerLevel& level = Load();
    // Drops what the begin step announced, so the list compared below starts with the timer's own
    // events.
    recorder_.events.clear();
    const double start = Now();
    level.SetActiveTimer_Gamer(true, true);
    // The first tick comes at the start and the tick of 0 at 25 s, 26 ticks in all; the extra
    // second leaves room for the end.
    world_.RunFor(26);
    EXPECT_EQ(recorder_.Values(), Countdown(25, 0));
    // Tick i is due i seconds after the start, give or take one and a half frames (0.025 s), so
    // rounding to whole frames cannot add up over the count.
    for (size_t i = 0; i < recorder_.ticks.size(); ++i) {
        EXPECT_NEAR(recorder_.ticks[i].at - start, static_cast<double>(i), 1.5 / 60) << "tick " << i;
    }
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"type gamer", "show", "end gamer"}));
    EXPECT_EQ(level.ends, (std::vector<std::string>{"gamer"}));
}

TEST_F(LevelControllerTest, StoppingSuspendsAndResumingTicksAtOnceThenWaitsAFullSecond) {
    TimerLevel& level = Load();
    level.SetActiveTimer_Gamer(true, false);
    world_.RunFor(2.5);  // 25, 24, 23, half of the next second gone
    level.SetActiveTimer_Gamer(false, false);
    level.SetActiveTimer_Gamer(false, false);  // stopping a stopped timer does nothing
    world_.RunFor(3);
    EXPECT_EQ(recorder_.Values(), Countdown(25, 23));

    const double resumed = Now();
    level.SetActiveTimer_Gamer(true, false);
    level.SetActiveTimer_Gamer(true, false);  // starting a running timer does nothing
    // No frame has run since the resume, so the fourth tick must have come from inside the call
    // itself, and the second call must have added none.
    ASSERT_EQ(recorder_.ticks.size(), 4u);
    EXPECT_EQ(recorder_.ticks[3].value, 22);
    EXPECT_DOUBLE_EQ(recorder_.ticks[3].at, resumed);
    // With 22 at the resume, 21 is due at 1.0 s. Had the half second spent before the stop been
    // kept, 21 would come at 0.5 s and 20 at about 1.5 s.
    world_.RunFor(1.5);
    ASSERT_EQ(recorder_.Values(), Countdown(25, 21));
    EXPECT_NEAR(recorder_.ticks[4].at - resumed, 1.0, 1.5 / 60) << "a full second after the resume";
}

TEST_F(LevelControllerTest, AFieldWrittenBeforeResumingIsWhereTheCountGoesOn) {
    TimerLevel& level = Load([](TimerLevel& l) { l.playerTime = 10; });
    level.SetActiveTimer_Player(true);
    world_.RunFor(3.5);
    level.SetActiveTimer_Player(false);
    // Replaces what was left after the tick of 7: the resumed count goes on with 14 instead of 6,
    // and 13 follows a second later, within the 1.2 s.
    level.playerTime = level.basePlayerTime;
    level.SetActiveTimer_Player(true);
    world_.RunFor(1.2);
    EXPECT_EQ(recorder_.Values(), (std::vector<int>{10, 9, 8, 7, 14, 13}));
}

TEST_F(LevelControllerTest, AnEndedTimerStaysEnded) {
    TimerLevel& level = Load([](TimerLevel& l) {
        l.playerTime = 2;
        l.bonusLevelTime = 0;
    });
    level.SetActiveTimer_Player(true);
    world_.RunFor(3);
    // Unlike a stopped timer, one that has run out ignores a new value: neither another tick nor a
    // second end may follow.
    level.playerTime = 5;
    level.SetActiveTimer_Player(true);
    world_.RunFor(3);
    EXPECT_EQ(recorder_.Values(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(level.ends, (std::vector<std::string>{"player"}));

    // A timer at 0 when first started ticks its value and ends at once; the bonus level's end has no onTimerEnd.
    recorder_.ticks.clear();
    recorder_.events.clear();
    level.SetActiveTimer_BonusLevel(true);
    EXPECT_EQ(recorder_.Values(), (std::vector<int>{0}));
    EXPECT_EQ(level.ends, (std::vector<std::string>{"player", "bonus"}));
    // The bonus level's countdown is announced under the gamer type; there is no type of its own.
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"type gamer", "show"}));
}

TEST_F(LevelControllerTest, HeadshotBulletTimeFreezesRunningTimersUntilItEnds) {
    TimerLevel& level = Load();
    level.SetActiveTimer_BonusLevel(true);
    world_.RunFor(0.5);
    EventManager::Fire_onHeadshotBulletTimeBegin(nullptr, AimInfo{});
    EXPECT_TRUE(level.IsHeadshotBulletTime());
    // Far longer than the half second left before the next tick, so a timer that was still running
    // would show.
    world_.RunFor(4);
    EXPECT_EQ(recorder_.Values(), (std::vector<int>{20}));
    const double resumed = Now();
    EventManager::Fire_onHeadshotBulletTimeEnd();
    // Unlike a stop and resume, the freeze keeps the part of the second already spent and does not
    // tick on its return: 19 comes at 0.5 s, and 18 would be due only at 1.5 s.
    world_.RunFor(1);
    ASSERT_EQ(recorder_.Values(), (std::vector<int>{20, 19}));
    EXPECT_NEAR(recorder_.ticks[1].at - resumed, 0.5, 1.5 / 60) << "the rest of the interrupted second";
}

TEST_F(LevelControllerTest, ATimeScaleBelowOneSlowsTheCount) {
    TimerLevel& level = Load();
    eng::Time::SetTimeScale(0.5f);
    const double start = Now();
    level.SetActiveTimer_Gamer(true, true);
    // At half speed 4.1 s holds 2.05 counted seconds: 25 at 0 s, 24 at 2 s, 23 at 4 s.
    world_.RunFor(4.1);
    // Put back before the assertions, since a failing ASSERT leaves the test at once and the scale
    // is global.
    eng::Time::SetTimeScale(1);
    ASSERT_EQ(recorder_.Values(), Countdown(25, 23));
    EXPECT_NEAR(recorder_.ticks[1].at - start, 2.0, 1.5 / 60);
    EXPECT_NEAR(recorder_.ticks[2].at - start, 4.0, 1.5 / 60);
}

TEST_F(LevelControllerTest, ACompletedLevelStopsEveryTimerAndHidesTheTimer) {
    TimerLevel& level = Load();
    level.SetActiveTimer_Gamer(true, true);
    level.SetActiveTimer_Player(true);
    world_.RunFor(1.5);
    const size_t ticksBefore = recorder_.ticks.size();
    recorder_.events.clear();
    EventManager::Fire_onLevelCompleted({true, false});
    // Longer than the gamer timer's full 25 s, so a timer that survived the completion would also
    // reach its end and show up in `ends`.
    world_.RunFor(30);
    EXPECT_EQ(recorder_.ticks.size(), ticksBefore) << "no tick after onLevelCompleted";
    // The controller registered first, so its handler hides the timer before the recorder sees the result.
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"hide", "completed win"}));
    EXPECT_TRUE(level.ends.empty());
}

TEST_F(LevelControllerTest, ALevelIsInPlayFromItsGameStartUntilItCompletesOrItsSceneEnds) {
    Load();
    EXPECT_FALSE(VornGamesManager::LevelInPlay()) << "the menu shows until the game starts";
    EventManager::Fire_onGameStart();
    EXPECT_TRUE(VornGamesManager::LevelInPlay());
    EventManager::Fire_onLevelCompleted({true, false});
    EXPECT_FALSE(VornGamesManager::LevelInPlay());

    Load();
    EventManager::Fire_onGameStart();
    ASSERT_TRUE(VornGamesManager::LevelInPlay());
    constexpr int kOtherScene = static_cast<int>(SceneIndex::GDPR);
    eng::SceneManager::Register(kOtherScene, "GDPR", [](eng::Scene&) {});
    // No step follows: the level must be out of play as soon as the load returns. The new scene is
    // empty, so no other controller could have changed the answer.
    world_.world().LoadScene(kOtherScene);
    EXPECT_FALSE(VornGamesManager::LevelInPlay()) << "a scene left in play takes its play with it";
}

TEST_F(LevelControllerTest, TheBeginStepAnnouncesTheOfferAndAsksForTheAdvertCheck) {
    struct Case {
        bool showAd;
        bool hasOffer;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true, true, {"offer mass_kill", "check ad"}},
        {true, false, {"check ad"}},
        {false, true, {"offer mass_kill"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        // Empties the lists in place; the advert handler from SetUp reaches the recorder through
        // the fixture and goes on writing to it.
        recorder_ = {};
        // Capturing the case by reference is enough, because the scene is built before Load
        // returns and the next Load registers a new builder.
        Load([&c](TimerLevel& l) {
            l.showISAdOnLoad = c.showAd;
            if (c.hasOffer) l.gameOfferOnEnd = Offer("mass_kill");
        });
        EXPECT_EQ(recorder_.events, c.expected) << "ad " << c.showAd << ", offer " << c.hasOffer;
    }
}

TEST_F(LevelControllerTest, PlayerDeathFailsTheLevelUnlessTheControllerHandlesItItself) {
    Load();
    EventManager::Fire_onPlayerDeath();
    // Only the last event is checked, as the begin step's events are still in the list.
    EXPECT_EQ(recorder_.events.back(), "completed loss");

    TimerLevel& own = Load([](TimerLevel& l) { l.ownPlayerDeath = true; });
    recorder_.events.clear();
    EventManager::Fire_onPlayerDeath();
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(own.ends, (std::vector<std::string>{"own death"}));
}

TEST_F(LevelControllerTest, ADestroyedControllerLeavesNoBulletTimeHandlerBehind) {
    Load();
    // Starts after the load, so only messages from the scene change and the two events count. The
    // check below is an EXPECT, so EndCapture runs even when it fails.
    eng::Log::BeginCapture();
    world_.world().LoadScene(kLevelScene + 1);  // any other scene; the controller dies with its own
    EventManager::Fire_onHeadshotBulletTimeBegin(nullptr, AimInfo{});
    EventManager::Fire_onHeadshotBulletTimeEnd();
    EXPECT_FALSE(eng::Log::CapturedContains("destroyed", eng::Log::Level::Error));
    eng::Log::EndCapture();
}

}  // namespace
}  // namespace vorn::test
