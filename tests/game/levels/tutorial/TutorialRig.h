/*
 * Sets up a small world in which a test drives the tutorial rules by hand and reads back what they
 * sent. The constructor registers the prefabs, builds the scene objects in one build scope and
 * subscribes the recorders last, so nothing sent during the build is recorded. A test then spawns
 * contestants, fires events or steps the world, and checks the records and the hint lookups. The
 * resource root is shared by the whole process, so the destructor puts the previous one back.
 */
#pragma once
// The tutorial's own pieces on a bare field: the controller, the hint canvas and the reward screen as the
// scene builds them, contestants from the real prefab, and no doll, soldier or guard, so every event the rules
// react to comes from the test. What the rules send on the bus is recorded.
#include "content/prefabs/ContestantPrefab.h"
#include "content/prefabs/ScopePrefabs.h"
#include "content/prefabs/ShellPrefabs.h"
#include "content/scenes/tutorial/TutorialHints.h"
#include "content/scenes/tutorial/TutorialRewardScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "game/levels/tutorial/GameManager_Tutorial.h"
#include "game/levels/tutorial/TutorialCompleteParent.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <vector>

namespace vorn::test {

struct TutorialRecords {
    std::vector<bool> targetActive;
    std::vector<float> sniperCamera;
    std::vector<LevelCompleteInfo> completed;
    std::vector<int> earningsAnimated;
    int gameStarts = 0;
    int praises = 0;
};

class TutorialRig {
public:
    // The old root is read in the initializer list, before the body replaces it; read later, it
    // would be the test's own root that gets restored.
    explicit TutorialRig(uint32_t seed = 1) : world(seed), previousRoot_(eng::Resources::Root()) {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        ContestantPrefab::Register();
        ScopePrefabs::Register();
        ShellPrefabs::Register();
        TutorialHints::Register();
        {
            eng::World::BuildScope build(world.world());
            eng::GameObject::Create("EventManager")->AddComponent<EventManager>();
            controller = eng::GameObject::Create("GameManager_Tutorial")->AddComponent<GameManager_Tutorial>();
            hints = TutorialHints::Build(nullptr);
            eng::GameObject* canvas = eng::GameObject::Create("ResultCanvas");
            canvas->AddComponent<eng::CanvasScaler>();
            canvas->AddComponent<eng::Canvas>();
            eng::GameObject* slot = eng::GameObject::Create("ResultSlot", &canvas->transform());
            eng::RectTransform::Of(*slot).Stretch();
            // Needs the finished hints object, which the screen switches off once it opens.
            reward = TutorialRewardScreen::Build(slot->transform(), hints);
        }
        Listen();
    }
    ~TutorialRig() { eng::Resources::SetRoot(previousRoot_); }
    TutorialRig(const TutorialRig&) = delete;
    TutorialRig& operator=(const TutorialRig&) = delete;

    // Steps one frame so the contestant has started before the test uses it. Three spawns
    // therefore also move the world clock on by three frames.
    Gamer& SpawnContestant(float x) {
        eng::GameObject* go = eng::Instantiate(ContestantPrefab::kName, {x, 0, 10}, eng::Rotation::Euler(0, 180, 0));
        world.Step();
        return *go->GetComponent<Gamer>();
    }

    // Searches direct children and throws on an unknown name, so a renamed hint fails the test
    // instead of yielding a null.
    eng::GameObject& Hint(const char* name) const {
        for (int i = 0, n = hints->ChildCount(); i < n; ++i) {
            if (hints->ChildObject(i)->name() == name) return *hints->ChildObject(i);
        }
        throw std::runtime_error("no hint");
    }
    // Reads the hint's own flag, which stays as it is when the hints root above it is switched
    // off.
    bool DragHintShown() const { return Hint(TutorialHints::kDragHintName).activeSelf(); }
    bool ReleaseHintShown() const { return Hint(TutorialHints::kReleaseHintName).activeSelf(); }

    // Declared first, so it outlives the other members; the raw pointers below refer to objects
    // living in it.
    TestWorld world;
    TutorialRecords records;
    GameManager_Tutorial* controller = nullptr;
    eng::GameObject* hints = nullptr;
    TutorialCompleteParent* reward = nullptr;

private:
    void Listen() {
        // The handlers keep this address, one reason the rig must not be copied or moved.
        TutorialRecords* r = &records;
        EventManager::onTargetActive.Add([r](bool state) { r->targetActive.push_back(state); });
        EventManager::onSniperCamera.Add([r](float ratio) { r->sniperCamera.push_back(ratio); });
        EventManager::onLevelCompleted.Add([r](LevelCompleteInfo info) { r->completed.push_back(info); });
        EventManager::onCoinEarningsAnimate.Add([r](int coins) { r->earningsAnimated.push_back(coins); });
        EventManager::onGameStart.Add([r] { ++r->gameStarts; });
        EventManager::onSuccess.Add([r] { ++r->praises; });
    }

    std::filesystem::path previousRoot_;
};

}  // namespace vorn::test
