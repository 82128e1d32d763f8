/*
 * Fills the engine's scene table with a number, a name and a builder per scene, and tells which
 * scenes a run may be started at. Register covers the whole level range with placeholders, then
 * puts the finished levels over them, so a level number without its own scene still opens
 * something. The two queries keep no list of their own but read back what SceneManager holds, so
 * Register has to run before them. Both use kFirstLevel as their lower bound, which keeps
 * lower-numbered scenes out of the startable set.
 */
#include "content/scenes/BuildList.h"

#include "content/scenes/bridge/BridgeScene.h"
#include "content/scenes/cookie/CookieScene.h"
#include "content/scenes/cookiegamer/CookieGamerScene.h"
#include "content/scenes/dev/CrowdStressScene.h"
#include "content/scenes/GdprScene.h"
#include "content/scenes/masskill/MassKillScene.h"
#include "content/scenes/PlaceholderScene.h"
#include "content/scenes/range/RangeScene.h"
#include "content/scenes/redlight/RedLightGamerScene.h"
#include "content/scenes/redlight/RedLightScene.h"
#include "content/scenes/rope/RopeScene.h"
#include "content/scenes/dev/SandboxScene.h"
#include "content/scenes/TransitionScene.h"
#include "content/scenes/tutorial/TutorialScene.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneIndex.h"

namespace vorn {
namespace {

constexpr int kFirstLevel = static_cast<int>(SceneIndex::Game_RedGreenLight_AsSoldier);
// Inclusive end of the level range and the base of the development numbers. An enum value added
// after this one must become the new end here; otherwise it equals kLastSceneIndex + 1, the number
// sandbox takes.
constexpr int kLastSceneIndex = static_cast<int>(SceneIndex::GameSugar_AsGamer);

struct DevelopmentScene {
    int index;
    const char* name;  // what --scene takes
    void (*build)(eng::Scene&);
};

// The development scenes, numbered on from the last SceneIndex. They are never part of the game's own flow.
constexpr DevelopmentScene kDevelopmentScenes[] = {
    {kLastSceneIndex + 1, "sandbox", &SandboxScene::Build},
    {kLastSceneIndex + 2, "crowd", &CrowdStressScene::Build},
    {kLastSceneIndex + 3, RangeScene::kName, &RangeScene::Build},
};

}  // namespace

void BuildList::Register() {
    eng::SceneManager::Register(static_cast<int>(SceneIndex::GDPR), "GDPR", &GdprScene::Build);
    // The intro is never opened by the game's flow; it stays an empty stand-in.
    eng::SceneManager::Register(static_cast<int>(SceneIndex::Intro), "Intro", &PlaceholderScene::Build);
    eng::SceneManager::Register(static_cast<int>(SceneIndex::Transition), "Transition", &TransitionScene::Build);
    // Has to come before the level registrations below: a later registration replaces an earlier
    // one, so running this loop last would put placeholders back over the finished levels.
    for (int i = kFirstLevel; i <= kLastSceneIndex; ++i) {
        eng::SceneManager::Register(i, SceneIndexName(static_cast<SceneIndex>(i)), &PlaceholderScene::Build);
    }
    eng::SceneManager::Register(static_cast<int>(RedLightScene::kIndex), SceneIndexName(RedLightScene::kIndex),
                                &RedLightScene::Build);
    eng::SceneManager::Register(static_cast<int>(RedLightGamerScene::kIndex),
                                SceneIndexName(RedLightGamerScene::kIndex), &RedLightGamerScene::Build);
    eng::SceneManager::Register(static_cast<int>(BridgeScene::kIndex), SceneIndexName(BridgeScene::kIndex),
                                &BridgeScene::Build);
    eng::SceneManager::Register(static_cast<int>(CookieScene::kIndex), SceneIndexName(CookieScene::kIndex),
                                &CookieScene::Build);
    eng::SceneManager::Register(static_cast<int>(CookieGamerScene::kIndex), SceneIndexName(CookieGamerScene::kIndex),
                                &CookieGamerScene::Build);
    eng::SceneManager::Register(static_cast<int>(MassKillScene::kIndex), SceneIndexName(MassKillScene::kIndex),
                                &MassKillScene::Build);
    eng::SceneManager::Register(static_cast<int>(RopeScene::kIndex), SceneIndexName(RopeScene::kIndex),
                                &RopeScene::Build);
    eng::SceneManager::Register(static_cast<int>(SceneIndex::Tutorial), SceneIndexName(SceneIndex::Tutorial),
                                &TutorialScene::Build);
    for (const DevelopmentScene& scene : kDevelopmentScenes) {
        eng::SceneManager::Register(scene.index, scene.name, scene.build);
    }
}

std::vector<std::string> BuildList::StartableScenes() {
    std::vector<std::string> names;
    for (int i = kFirstLevel, n = eng::SceneManager::sceneCountInBuildSettings(); i < n; ++i) {
        // The range may have numbers with no scene, so each is checked before its name is read;
        // the names come out in index order.
        if (eng::SceneManager::Has(i)) names.push_back(eng::SceneManager::NameOf(i));
    }
    return names;
}

int BuildList::StartableIndex(const std::string& name) {
    const int index = eng::SceneManager::IndexOf(name);
    // A name that is found can still be refused: a scene registered at kFirstLevel - 1 gives -1,
    // while one at kFirstLevel gives its own index.
    return index >= kFirstLevel ? index : -1;
}

}  // namespace vorn
