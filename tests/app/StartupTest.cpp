// The real build list and content: every scene index builds, and a fresh run reaches the tutorial through the
// transition scene with the run-long objects kept alive.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/GdprScene.h"
#include "content/scenes/TransitionScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameOffer.h"
#include "game/core/GameSettings.h"
#include "game/core/VornGamesManager.h"
#include "game/levels/tutorial/GameManager_Tutorial.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorn {
namespace {

// Points the resources at the project's own data folder and registers the real scenes and prefabs,
// so these tests fail when the content itself breaks.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is shared by the whole process. It has to be read before SetRoot replaces it,
        // or TearDown would have nothing to put back for tests that run later.
        previousRoot_ = eng::Resources::Root();
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        BuildList::Register();
        AllPrefabs::Register();
    }
    void TearDown() override { eng::Resources::SetRoot(previousRoot_); }
    std::filesystem::path previousRoot_;
};

TEST_F(Startup, EverySceneIndexBuildsWithItsNameAndAnEventManager) {
    test::TestWorld w;
    // The bound is inclusive and names the last scene to check. A scene given a higher index is
    // not covered until the bound moves.
    for (int i = 0; i <= static_cast<int>(SceneIndex::GameSugar_AsGamer); ++i) {
        // ASSERT stops before an unregistered index is loaded.
        ASSERT_TRUE(eng::SceneManager::Has(i)) << i;
        EXPECT_EQ(eng::SceneManager::NameOf(i), SceneIndexName(static_cast<SceneIndex>(i)));
        // Each scene gets its own capture, opened before the load so that messages from building
        // the scene and from its first step both count.
        eng::Log::BeginCapture();
        w.world().LoadScene(i);
        w.Step();
        EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Error)) << SceneIndexName(static_cast<SceneIndex>(i));
        // The first scene, the transition, the tutorial and the levels built so far have their content already.
        const auto index = static_cast<SceneIndex>(i);
        // True for a scene expected to have no content yet, whatever the name suggests. When such
        // a scene gets its content, add its index to this list: the comparison below fails both
        // when an expected warning is missing and when an unexpected one appears.
        const bool level = index != SceneIndex::GDPR && index != SceneIndex::Transition &&
                           index != SceneIndex::Tutorial && index != SceneIndex::Game_RedGreenLight_AsSoldier &&
                           index != SceneIndex::GameJump_AsSoldier && index != SceneIndex::GameSugar_AsSoldier &&
                           index != SceneIndex::BonusLevel_MassKill && index != SceneIndex::Game_Rope_AsSoldier &&
                           index != SceneIndex::Game_RedGreenLight_AsGamer && index != SceneIndex::GameSugar_AsGamer;
        EXPECT_EQ(eng::Log::CapturedContains(std::string("Scene ") + SceneIndexName(static_cast<SceneIndex>(i)) +
                                                 " has no content yet",
                                             eng::Log::Level::Warning),
                  level)
            << i;
        eng::Log::EndCapture();
        // Holds for scenes without content as well, so each one has an EventManager from the
        // start.
        EXPECT_NE(eng::SceneManager::GetActiveScene().FindObjectOfType<EventManager>(), nullptr) << i;
    }
}

// Every regular level offers a bonus level when it ends, and the offer leads to a scene that is built.
TEST_F(Startup, EveryRegularLevelOffersABonusLevelWithContent) {
    test::TestWorld w;
    // A new regular level has to be added here by hand to have its offer checked.
    for (const SceneIndex level : {SceneIndex::Game_RedGreenLight_AsSoldier, SceneIndex::GameSugar_AsSoldier,
                                   SceneIndex::GameJump_AsSoldier, SceneIndex::Game_Rope_AsSoldier}) {
        w.world().LoadScene(static_cast<int>(level));
        w.Step();
        const auto* controller = eng::SceneManager::GetActiveScene().FindObjectOfType<VornGamesManager>();
        // The pointer is used on the next line, so a missing controller must end the test here.
        ASSERT_NE(controller, nullptr) << SceneIndexName(level);
        const GameOffer* offer = controller->GameOfferOnEnd();
        ASSERT_NE(offer, nullptr) << SceneIndexName(level);
        const SceneIndex bonus = offer->LoadingScene();  // the offer goes with its scene
        EXPECT_TRUE(GameManager::IsBonusScene(bonus)) << SceneIndexName(level) << " offers " << SceneIndexName(bonus);
        // Capturing starts only now, after the level has loaded, so a warning found below belongs
        // to the bonus scene.
        eng::Log::BeginCapture();
        w.world().LoadScene(static_cast<int>(bonus));
        w.Step();
        EXPECT_FALSE(eng::Log::CapturedContains("has no content yet", eng::Log::Level::Warning))
            << SceneIndexName(level) << " offers the empty " << SceneIndexName(bonus);
        eng::Log::EndCapture();
    }
}

TEST_F(Startup, AFreshRunReachesTheTutorialThroughTheTransitionWithTheRunLongObjectsKept) {
    test::TestWorld w;
    w.world().LoadScene(static_cast<int>(SceneIndex::GDPR));
    // Read straight after the load, without a step: the first scene must have created the manager
    // by then. The pointer is kept to compare with the instance at the end.
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->CookieGameBonusLevel(), nullptr);
    EXPECT_EQ(manager->CookieGameBonusLevel()->LoadingScene(), SceneIndex::GameSugar_AsGamer);

    eng::Log::BeginCapture();
    // Stops while the transition is still the active scene, so its loading object can be looked up
    // before the tutorial replaces it. Checking only the final scene would not show that the run
    // passed through here.
    ASSERT_TRUE(w.RunUntil([] { return eng::SceneManager::GetActiveScene().buildIndex() == 2; }, 3));
    EXPECT_NE(eng::SceneManager::GetActiveScene().Find(TransitionScene::kLoadingObject), nullptr);
    // Waits on the manager's own record of the current scene, not on the active scene's index as
    // above.
    ASSERT_TRUE(w.RunUntil([] { return GameManager::currentGameScene == SceneIndex::Tutorial; }, 3));
    EXPECT_TRUE(eng::Log::CapturedContains("Loading"));
    eng::Log::EndCapture();

    // The same pointer means that the manager survived both scene changes and was not created
    // anew.
    EXPECT_EQ(GameManager::Instance(), manager);
    eng::Scene& persistent = w.world().persistentScene();
    EXPECT_NE(persistent.Find("GameManager"), nullptr);
    EXPECT_NE(persistent.Find(GdprScene::kPersistentRoot), nullptr);
    // Reaching the tutorial must also have stored it in the preferences as the last scene.
    EXPECT_EQ(w.prefs().GetInt(GameManager::Constants::last_scene), static_cast<int>(SceneIndex::Tutorial));
    EXPECT_NE(eng::SceneManager::GetActiveScene().FindObjectOfType<GameManager_Tutorial>(), nullptr);
    // Keeps running with no input, to show that the tutorial does not move on by itself.
    w.RunFor(5);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex(), static_cast<int>(SceneIndex::Tutorial))
        << "the tutorial waits for its player";
}

TEST_F(Startup, TheAuthoredDataLoadsCleanly) {
    test::TestWorld w;
    // The capture spans both the loading of the offers and the settings read, so a warning from
    // either fails the test.
    eng::Log::BeginCapture();
    const std::vector<GameOffer> offers = eng::Resources::LoadAll<GameOffer>(GameOffer::kFolder);
    EXPECT_FALSE(GameSettings::IsIOSTest());
    EXPECT_FALSE(eng::Log::CapturedContains("", eng::Log::Level::Warning));
    eng::Log::EndCapture();
    // The count is exact: adding or removing an offer in the content folder means changing it
    // here.
    ASSERT_EQ(offers.size(), 3u);
    for (const GameOffer& offer : offers) {
        EXPECT_TRUE(GameManager::IsBonusScene(offer.LoadingScene())) << offer.name;
        EXPECT_FALSE(offer.gameID.empty()) << offer.name;
    }
}

// A plain TEST without the fixture: it needs neither a world nor the content folder, only the
// build list, which it registers itself.
TEST(StartableScenes, AreTheLevelScenesAndTheDevelopmentOnes) {
    BuildList::Register();
    const std::vector<std::string> names = BuildList::StartableScenes();
    EXPECT_EQ(names.front(), "Game_RedGreenLight_AsSoldier");
    EXPECT_NE(std::find(names.begin(), names.end(), "GameSugar_AsGamer"), names.end());
    // The transition is part of the build but must not be offered as a place to start.
    EXPECT_EQ(std::find(names.begin(), names.end(), "Transition"), names.end());
    EXPECT_EQ(BuildList::StartableIndex("Tutorial"), 8);
    // -1 stands both for a scene of the build that cannot be started, such as GDPR, and for a name
    // that does not exist, so a caller cannot tell the two apart.
    EXPECT_EQ(BuildList::StartableIndex("GDPR"), -1);
    EXPECT_EQ(BuildList::StartableIndex("Nowhere"), -1);
}

}  // namespace
}  // namespace vorn
