// The level sequence through real scene loads: start-up, the rotation, detours to bonus and hardcore scenes,
// retries, and a restart of the process between two runs of a level.
#include "tests/game/core/FlowScenes.h"
#include "tests/game/core/FlowWorld.h"

#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Games.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorn::test {
namespace {

using S = SceneIndex;

class LevelFlow : public ::testing::Test {
protected:
    // Each launch gets a new temporary folder and so an empty store, which amounts to a fresh
    // install.
    void Launch(std::vector<sdk::RemoteConfigService::Override> remote = {}) {
        RegisterFlowScenes();
        flow_ = std::make_unique<FlowWorld>(std::move(remote));
        Boot();
    }
    // Opens the first scene, as the program does at start-up, and waits for the first level.
    void Boot() {
        // Cleared so that the journal holds just this start-up, beginning with scene 0.
        FlowLevel::Loads().clear();
        flow_->world().LoadScene(0);
        WaitForLevel();
    }
    // Keeps the folder and the registered scenes, so only what was written to the store carries
    // over.
    void Relaunch() {
        flow_->Restart();
        Boot();
    }
    // Runs until one more level controller exists and the transition that loaded it has finished.
    void WaitForLevel() {
        // Taken before any frame runs. This works because a request only starts the transition and
        // the level is created some frames later; a controller made before this line would not be
        // noticed and the wait would time out after ten simulated seconds.
        const int before = FlowLevel::Created();
        ASSERT_TRUE(flow_->RunUntil([&] { return FlowLevel::Created() > before; }, 10)) << "no level loaded";
        flow_->Step(2);
    }
    // Fires one event and waits for the level it leads to. The journal is cleared first, so
    // afterwards it lists the loads of this request alone, normally the transition and then the
    // level.
    template <class Fire>
    void Request(Fire fire) {
        FlowLevel::Loads().clear();
        fire();
        WaitForLevel();
    }
    void Next() { Request([] { EventManager::Fire_onNextLevel(); }); }
    void Retry() { Request([] { EventManager::Fire_onReloadLevel(); }); }
    // Also the way into the hardcore challenge, which uses the same event.
    void Bonus(S scene) { Request([scene] { EventManager::Fire_onLoadBonusScene(scene); }); }
    void Home() { Request([] { EventManager::Fire_onReturnLastLevel(); }); }

    static S Current() { return GameManager::currentGameScene; }
    // The default of -1 tells a key that was never written from a stored 0, which is a valid scene
    // index.
    static int Stored(const char* key) { return eng::Prefs::GetInt(key, -1); }
    static std::vector<int> Loads(std::initializer_list<S> scenes) {
        std::vector<int> out;
        for (S s : scenes) out.push_back(static_cast<int>(s));
        return out;
    }

    std::unique_ptr<FlowWorld> flow_;
};

TEST_F(LevelFlow, AFreshInstallOpensTheTutorialThenTheFirstLevelOfTheOrderWithTheRatingPopup) {
    // Both settings start at values other than the expected ones, so the checks below pass only if
    // the launch changes them.
    eng::Screen::SetTargetFrameRate(30);
    eng::Screen::SetNeverSleep(false);
    Launch();
    EXPECT_EQ(FlowLevel::Loads(), Loads({S::GDPR, S::Transition, S::Tutorial}));
    EXPECT_EQ(Current(), S::Tutorial);
    EXPECT_EQ(GameManager::CurrentLevelKind.get(), LevelKind::Tutorial);
    EXPECT_EQ(Stored(GameManager::Constants::last_scene), static_cast<int>(S::Tutorial));
    // The tutorial is not part of the rotation, so the count stays 0 until the first regular
    // level.
    EXPECT_EQ(GameManager::RegularLevelId(), 0);
    EXPECT_EQ(eng::Screen::targetFrameRate(), 60);
    EXPECT_TRUE(eng::Screen::neverSleep());
    EXPECT_TRUE(FlowLevel::RatingPopups().empty());

    Next();  // the default rotation (order 1) begins with the glass bridge
    EXPECT_EQ(FlowLevel::Loads(), Loads({S::Transition, S::GameJump_AsSoldier}));
    EXPECT_EQ(GameManager::RegularLevelId(), 1);
    EXPECT_EQ(GameManager::CurrentLevelKind.get(), LevelKind::Regular);
    EXPECT_EQ(Stored(GameManager::Constants::last_scene), static_cast<int>(S::GameJump_AsSoldier));
    EXPECT_EQ(FlowLevel::RatingPopups(), (std::map<int, int>{{static_cast<int>(S::GameJump_AsSoldier), 1}}));

    Next();
    EXPECT_EQ(Current(), S::Game_RedGreenLight_AsSoldier);
    EXPECT_EQ(GameManager::RegularLevelId(), 2);
    EXPECT_EQ(FlowLevel::RatingPopups().size(), 1u) << "only the scene after the tutorial asks for a rating";
}

TEST_F(LevelFlow, TheRemoteLoopIdChoosesTheOrderAndEveryOrderWraps) {
    const auto& orders = Games::sortedList();
    struct Case {
        std::optional<std::string> loopId;
        size_t order;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 1}, {"0", 0}, {"1", 1}, {"2", 2},
        {"3", 0}, {"-1", 0},  // out of range: the first order
        {"two", 1},           // not a number: the default stays
    };
    for (const Case& c : cases) {
        const std::string label = c.loopId.value_or("(default)");
        Launch(c.loopId ? std::vector<sdk::RemoteConfigService::Override>{{"I_LEVEL_LOOP_ID", *c.loopId}}
                        : std::vector<sdk::RemoteConfigService::Override>{});
        const std::vector<S>& order = orders[c.order];
        // The expected index is taken modulo the length of the order, so a step past the last
        // entry has to come back to the first.
        for (size_t step = 0; step < 6; ++step) {
            Next();
            EXPECT_EQ(Current(), order[step % order.size()]) << "loop id " << label << ", step " << step;
            EXPECT_EQ(GameManager::RegularLevelId(), static_cast<int>(step + 1)) << label;
        }
        // Closes this world before the next Launch builds one. The other way round, the old
        // destructor would detach the new world's preferences.
        flow_.reset();
    }
}

// The regular level left is stored on the way into a bonus scene, and Next continues from it and
// not from the bonus scene. The regular count stays 1 during the detour and becomes 2 only when
// the rotation moves on.
TEST_F(LevelFlow, ABonusDetourReturnsToTheSuccessorOfTheRegularLevelLeft) {
    Launch();
    Next();
    ASSERT_EQ(Current(), S::GameJump_AsSoldier);

    Bonus(S::BonusLevel_MassKill);
    EXPECT_EQ(FlowLevel::Loads(), Loads({S::Transition, S::BonusLevel_MassKill}));
    EXPECT_TRUE(GameManager::IsCurrentSceneBonusLevel());
    EXPECT_EQ(GameManager::CurrentLevelKind.get(), LevelKind::Bonus);
    EXPECT_EQ(Stored(GameManager::Constants::last_before_bonus_scene), static_cast<int>(S::GameJump_AsSoldier));
    EXPECT_EQ(Stored(GameManager::Constants::last_scene), static_cast<int>(S::BonusLevel_MassKill));
    EXPECT_EQ(GameManager::RegularLevelId(), 1);
    EXPECT_EQ(GameManager::BonusLevelsPlayed(), 1);

    Bonus(S::GameSugar_AsGamer);  // an offer taken inside a bonus level keeps the regular level left
    EXPECT_EQ(Stored(GameManager::Constants::last_before_bonus_scene), static_cast<int>(S::GameJump_AsSoldier));
    EXPECT_EQ(GameManager::BonusLevelsPlayed(), 2);

    Next();
    EXPECT_EQ(Current(), S::Game_RedGreenLight_AsSoldier) << "the glass bridge's successor, not the glass bridge";
    EXPECT_EQ(GameManager::RegularLevelId(), 2);
    EXPECT_FALSE(GameManager::IsCurrentSceneBonusLevel());
}

// Entering the challenge records the level left but does not overwrite the last scene, so a
// relaunch opens that level again. Home goes back to it with the count still 1, while Next moves
// to its successor and raises the count to 2.
TEST_F(LevelFlow, TheHardcoreDetourReturnsHomeAndARelaunchReopensTheLevelLeft) {
    Launch();
    Next();
    Bonus(S::Game_HardcoreChallenge);
    EXPECT_EQ(Current(), S::Game_HardcoreChallenge);
    EXPECT_EQ(GameManager::CurrentLevelKind.get(), LevelKind::Hardcore);
    EXPECT_EQ(Stored(GameManager::Constants::last_scene), static_cast<int>(S::GameJump_AsSoldier))
        << "the hardcore challenge is never stored";
    EXPECT_EQ(Stored(GameManager::Constants::last_before_bonus_scene), static_cast<int>(S::GameJump_AsSoldier));

    Retry();  // the next hardcore level reloads the scene
    EXPECT_EQ(Current(), S::Game_HardcoreChallenge);
    // Neither entering nor retrying the challenge counts as a bonus run.
    EXPECT_EQ(GameManager::BonusLevelsPlayed(), 0);

    Relaunch();
    EXPECT_EQ(FlowLevel::Loads(), Loads({S::GDPR, S::Transition, S::GameJump_AsSoldier}));
    EXPECT_EQ(GameManager::RegularLevelId(), 1);

    Bonus(S::Game_HardcoreChallenge);
    Home();
    EXPECT_EQ(FlowLevel::Loads(), Loads({S::Transition, S::GameJump_AsSoldier}));
    EXPECT_EQ(GameManager::RegularLevelId(), 1);

    Bonus(S::Game_HardcoreChallenge);
    Next();
    EXPECT_EQ(Current(), S::Game_RedGreenLight_AsSoldier);
    EXPECT_EQ(GameManager::RegularLevelId(), 2);
}

// A regular retry loads the same scene through the transition and leaves the count at 1. A bonus
// run counts on each load, so one entry and two retries make 3, the number that also ends the
// level id.
TEST_F(LevelFlow, RetriesKeepTheRotationAndEveryBonusRunCounts) {
    Launch();
    Next();
    for (int i = 0; i < 2; ++i) {
        Retry();
        EXPECT_EQ(FlowLevel::Loads(), Loads({S::Transition, S::GameJump_AsSoldier}));
        EXPECT_EQ(GameManager::RegularLevelId(), 1);
    }
    Bonus(S::Game_RedGreenLight_AsGamer);
    Retry();
    Retry();
    EXPECT_EQ(Current(), S::Game_RedGreenLight_AsGamer);
    EXPECT_EQ(GameManager::BonusLevelsPlayed(), 3);
    EXPECT_EQ(GameManager::RegularLevelId(), 1);
    EXPECT_EQ(GameManager::GetLevelId(false), "Game_RedGreenLight_AsGamer_3");
}

// The state lives in the store: a new process continues where the last one stopped.
TEST_F(LevelFlow, ALevelStartedAgainAfterARestartKeepsItsCounters) {
    Launch();
    Next();
    ASSERT_EQ(GameManager::RegularLevelId(), 1);

    Relaunch();  // the level opens a second time, in a new process
    EXPECT_EQ(Current(), S::GameJump_AsSoldier);
    EXPECT_EQ(GameManager::RegularLevelId(), 1) << "start-up does not advance the rotation";
    Retry();
    EXPECT_EQ(GameManager::RegularLevelId(), 1);
    EXPECT_EQ(GameManager::GetLevelId(true), "GameJump_AsSoldier_1");

    Bonus(S::BonusLevel_MassKill);
    EXPECT_EQ(GameManager::BonusLevelsPlayed(), 1);
    // Unlike the hardcore challenge, a bonus scene is stored as the last scene, so it is the one
    // that reopens here. Its new controller raises the count from 1 to 2.
    Relaunch();
    EXPECT_EQ(Current(), S::BonusLevel_MassKill);
    EXPECT_EQ(GameManager::BonusLevelsPlayed(), 2) << "every creation of a bonus controller counts";
    Next();
    EXPECT_EQ(Current(), S::Game_RedGreenLight_AsSoldier) << "the level left was read back from the store";
    EXPECT_EQ(GameManager::RegularLevelId(), 2);
}

// Next and Retry each load two scenes, so the relay goes through four scene changes. A
// registration left behind by one of them would make the count exceed 1, and one that was not
// renewed would leave it at 0.
TEST_F(LevelFlow, EveryLoadLeavesExactlyOneGameStartRelayToTheSharedEvent) {
    Launch();
    auto asset = std::make_shared<sdk::EventAsset<>>("onGameStart");
    // Set on the instance once, before the loads, so it also has to survive them with GameManager.
    GameManager::Instance()->onGameStart = asset;
    int heard = 0;
    asset->Add([&] { ++heard; });
    Next();
    Retry();
    EventManager::Fire_onGameStart();
    EXPECT_EQ(heard, 1) << "the scene change wiped the old registration and GameManager made one new one";
    GameManager::Instance()->onGameStart = nullptr;
    EventManager::Fire_onGameStart();  // an unset asset is skipped
    EXPECT_EQ(heard, 1);
}

TEST_F(LevelFlow, AStartSceneReplacesTheStoredOneForOneRun) {
    RegisterFlowScenes();
    flow_ = std::make_unique<FlowWorld>();
    // Launch would boot at once, so its steps are written out here to set the start scene between
    // opening the world and loading scene 0. Without it the empty store would lead to the
    // tutorial.
    GameManager::SetStartScene(static_cast<int>(S::Game_Rope_AsSoldier));
    Boot();
    EXPECT_EQ(Current(), S::Game_Rope_AsSoldier);
    // The start scene is stored like a normal visit, so the rotation continues from it.
    EXPECT_EQ(Stored(GameManager::Constants::last_scene), static_cast<int>(S::Game_Rope_AsSoldier));
    Next();  // order 1 wraps from its last entry to its first
    EXPECT_EQ(Current(), S::GameJump_AsSoldier);
}

}  // namespace
}  // namespace vorn::test
