// Map variants: the completion count of a scene picks the variant shown on its next visit.
#include "tests/game/core/FlowScenes.h"
#include "tests/game/core/FlowWorld.h"

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameMap.h"
#include "game/core/GameMapManager.h"
#include "game/core/GameSettings.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::test {
namespace {

constexpr int kScene = static_cast<int>(SceneIndex::GameSugar_AsSoldier);
// The completion count is stored under the bare scene name, without a prefix.
constexpr const char* kCountKey = "GameSugar_AsSoldier";

struct MapLayout {
    int mainMaps = 3;
    int iosMaps = 0;
};

// Main maps "Map0".., iOS maps "iOSMap0"..; Map1 draws fog, the others do not.
void BuildMaps(eng::Scene& s, MapLayout layout) {
    eng::GameObject* main = s.CreateGameObject("Maps");
    eng::GameObject* ios = s.CreateGameObject("iOSMaps");
    // The order of creation is the order of the children, and so the order in which the variants
    // are shown.
    for (int i = 0; i < layout.mainMaps; ++i) {
        s.CreateGameObject("Map" + std::to_string(i), &main->transform())->AddComponent<GameMap>()->fogEnable = i == 1;
    }
    // These children carry no GameMap, as the tests look only at which of them is active.
    for (int i = 0; i < layout.iosMaps; ++i) s.CreateGameObject("iOSMap" + std::to_string(i), &ios->transform());
    auto* manager = s.CreateGameObject("GameMapManager")->AddComponent<GameMapManager>();
    // The parents are assigned after AddComponent returns, so the manager cannot use them during
    // that call.
    manager->androidMapsParent = main;
    manager->iosMapsParent = ios;
}

class GameMapVariants : public ::testing::Test {
protected:
    void Start(MapLayout layout, std::vector<sdk::RemoteConfigService::Override> remote = {}, bool iosTest = false) {
        RegisterFlowScenes([layout](eng::Scene& s) {
            // The extra builder is called for every level scene, so the others are left out here.
            if (s.buildIndex() == kScene) BuildMaps(s, layout);
        });
        flow_ = std::make_unique<FlowWorld>(std::move(remote));
        // The start scene and the iOS switch must be set before scene 0 loads, because start-up
        // goes straight on to the first level.
        GameManager::SetStartScene(kScene);
        GameSettings::SetIsIOSTest(iosTest);
        flow_->world().LoadScene(0);
        WaitForLevel();
    }
    void WaitForLevel() {
        const int before = FlowLevel::Created();
        ASSERT_TRUE(flow_->RunUntil([&] { return FlowLevel::Created() > before; }, 10));
        flow_->Step(2);
    }
    // Only reports the result. The next variant does not appear until Retry loads the scene again.
    void Complete(bool success) { EventManager::Fire_onLevelCompleted({success, false}); }
    void Retry() {
        EventManager::Fire_onReloadLevel();
        WaitForLevel();
    }
    // The names of the active map objects, in hierarchy order.
    static std::string Shown() {
        std::string shown;
        for (const char* parent : {"Maps", "iOSMaps"}) {
            eng::GameObject* p = eng::SceneManager::GetActiveScene().Find(parent);
            for (int i = 0; p && i < p->ChildCount(); ++i) {
                // Each name is followed by a space, so two active variants would show up as a
                // longer string.
                if (p->ChildObject(i)->activeSelf()) shown += p->ChildObject(i)->name() + " ";
            }
        }
        return shown;
    }

    std::unique_ptr<FlowWorld> flow_;
};

// The variant is the success count modulo 3. A failure leaves the count at 1 and Map1 in place,
// the third success gives 3 mod 3 = 0 and Map0, and the fourth gives Map1.
TEST_F(GameMapVariants, EachSuccessShowsTheNextVariantAndTheFourthVisitAfterThreeWrapsToTheFirst) {
    Start({3, 0});
    EXPECT_EQ(Shown(), "Map0 ");
    const std::vector<std::pair<bool, std::string>> steps = {
        {true, "Map1 "}, {false, "Map1 "}, {true, "Map2 "}, {true, "Map0 "}, {true, "Map1 "},
    };
    int successes = 0;
    for (const auto& [success, next] : steps) {
        Complete(success);
        successes += success ? 1 : 0;
        // Checked before the reload, so the count has to be stored by the event itself.
        EXPECT_EQ(eng::Prefs::GetInt(kCountKey), successes);
        Retry();
        EXPECT_EQ(Shown(), next) << "after " << successes << " successes";
    }
}

TEST_F(GameMapVariants, WithoutMapChangeTheFirstVariantAlwaysShows) {
    Start({3, 0}, {{"B_LEVEL_MAP_CHANGE", "false"}});
    Complete(true);
    Retry();
    Complete(true);
    Retry();
    EXPECT_EQ(Shown(), "Map0 ");
    EXPECT_EQ(eng::Prefs::GetInt(kCountKey), 2) << "the count still grows";
}

TEST_F(GameMapVariants, TheIOSTestSwitchUsesTheIOSMapsOnlyWhenThereAreAny) {
    Start({3, 2}, {}, true);
    EXPECT_EQ(Shown(), "iOSMap0 ");
    Complete(true);
    Retry();
    EXPECT_EQ(Shown(), "iOSMap1 ");

    // The old world must close first. Assigning over it would build the new world and then run the
    // old destructor, which detaches the preferences the new one has just set.
    flow_.reset();
    Start({3, 0}, {}, true);
    EXPECT_EQ(Shown(), "Map0 ");
}

TEST_F(GameMapVariants, TheShownVariantSetsTheScenesFog) {
    Start({3, 0});
    EXPECT_FALSE(eng::RenderSettings::Current().fog);
    Complete(true);
    Retry();
    EXPECT_TRUE(eng::RenderSettings::Current().fog);
}

}  // namespace
}  // namespace vorn::test
