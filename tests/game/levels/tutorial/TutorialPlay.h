#pragma once
// The real tutorial scene in a headless world on a 1080 x 1920 screen, with the real build list: opened on its
// own, or as a first launch from the first scene (GameManager picks it). The player's touches go through the
// engine's input; a shot is a press on the aim area, a drag that brings the crosshair's ray onto a head, and a
// release. What the level sends on the bus is recorded from the moment the tutorial is loaded.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Gamer.h"
#include "game/characters/Player_Soldier.h"
#include "game/combat/scopes/Aim.h"
#include "game/core/CanvasRatio.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/levels/tutorial/GameManager_Tutorial.h"
#include "game/levels/tutorial/TutorialCompleteParent.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace vorn::test {

struct PlayRecords {
    // In order: "target" for every new target, "active" for every onTargetActive(true).
    std::vector<std::string> sequence;
    std::vector<Agent*> targets;
    int redLights = 0;
    int timerTicks = 0;
    int praises = 0;
    int playerInDanger = 0;
    int playerDeaths = 0;
    std::vector<LevelCompleteInfo> completed;
};

class TutorialPlay {
public:
    static constexpr int kWidth = 1080, kHeight = 1920;

    explicit TutorialPlay(uint32_t seed = 1) : world(seed), previousRoot_(eng::Resources::Root()) {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        eng::Screen::SetSize(kWidth, kHeight);
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        AllPrefabs::Register();
        BuildList::Register();
    }
    ~TutorialPlay() { eng::Resources::SetRoot(previousRoot_); }
    TutorialPlay(const TutorialPlay&) = delete;
    TutorialPlay& operator=(const TutorialPlay&) = delete;

    // The tutorial scene alone, as --scene opens it.
    bool OpenTutorial() {
        world.world().LoadScene(static_cast<int>(SceneIndex::Tutorial));
        return WaitForTutorial();
    }
    // A first launch: the first scene starts GameManager, which opens the tutorial.
    bool Launch() {
        world.world().LoadScene(0);
        return WaitForTutorial();
    }

    eng::Scene& scene() { return world.world().activeScene(); }
    GameManager_Tutorial* controller() { return scene().FindObjectOfType<GameManager_Tutorial>(true); }
    TutorialCompleteParent* reward() { return scene().FindObjectOfType<TutorialCompleteParent>(true); }
    eng::GameObject* Find(const char* name) { return scene().Find(name); }
    bool Shown(const char* name) {
        eng::GameObject* go = Find(name);
        return go != nullptr && go->activeInHierarchy();
    }
    std::vector<Gamer*> Contestants() { return scene().FindObjectsOfType<Gamer>(true); }

    bool WaitForTargets(size_t n, double timeout = 30) {
        return world.RunUntil([&] { return records.targets.size() >= n; }, timeout);
    }

    // ---- touches ----

    void Push(eng::PointerEvent::Type type, eng::Vec2 at) {
        eng::PointerEvent e;
        e.type = type;
        e.position = at;
        eng::Input::PushPointer(e);
        pointer_ = at;
    }
    void Press(eng::Vec2 at) {
        Push(eng::PointerEvent::Type::Down, at);
        world.Step();
    }
    void MoveTo(eng::Vec2 at) {
        Push(eng::PointerEvent::Type::Move, at);
        world.Step();
    }
    void Release() {
        Push(eng::PointerEvent::Type::Up, pointer_);
        world.Step();
    }
    void Click(const eng::GameObject& go) {
        const eng::Vec2 at = go.GetComponent<eng::RectTransform>()->screenRect().center();
        Press(at);
        Release();
    }

    static eng::Vec2 Centre() { return {kWidth * 0.5f, kHeight * 0.5f}; }
    static eng::Vec3 HeadOf(const Agent& agent) {
        return agent.GetComponentInChildren<eng::Ragdoll>(true)->headCollider()->bounds().center;
    }
    static bool UnderCrosshair(const Agent& agent) {
        return Aim::aimInfo->target.get() == static_cast<const IDamagable*>(&agent);
    }

    // With the finger down, drags until the crosshair's ray rests on the agent's head: each pass turns the
    // view by the angle between the screen's centre and the head as the camera sees it now.
    bool DragOnto(const Agent& agent) {
        const float perUnit = Player_Soldier::kDragDegreesPerUnit * static_cast<float>(DVR::AIM_SENSIVITY());
        for (int pass = 0; pass < kAimPasses && !UnderCrosshair(agent); ++pass) {
            const eng::Camera* camera = eng::Camera::main();
            const eng::Vec3 head = camera->WorldToScreenPoint(HeadOf(agent));
            const float focal = kHeight * 0.5f / std::tan(camera->fieldOfView * 0.5f * eng::Mathf::Deg2Rad);
            const float yaw = std::atan((head.x - Centre().x) / focal) * eng::Mathf::Rad2Deg;
            const float up = std::atan((head.y - Centre().y) / focal) * eng::Mathf::Rad2Deg;
            MoveTo(pointer_ + eng::Vec2(yaw / (CanvasRatio::ratioX * perUnit), up / (CanvasRatio::ratioY * perUnit)));
            world.RunFor(kSettleSeconds);
        }
        return UnderCrosshair(agent);
    }

    // One sniper shot at the agent's head; false when the crosshair never found it.
    bool Shoot(const Agent& agent) {
        Press(Centre());
        const bool onIt = DragOnto(agent);
        Release();
        return onIt;
    }

    TestWorld world;
    PlayRecords records;

private:
    static constexpr int kAimPasses = 6;
    static constexpr double kSettleSeconds = 0.5;

    bool WaitForTutorial() {
        const bool loaded = world.RunUntil(
            [&] { return scene().buildIndex() == static_cast<int>(SceneIndex::Tutorial) && controller() != nullptr; },
            15);
        if (loaded) Listen();  // the load wiped the bus: listen on the tutorial's
        return loaded;
    }

    void Listen() {
        PlayRecords* r = &records;
        EventManager::onAgentBecomeTarget.Add([r](Agent* a) {
            r->targets.push_back(a);
            r->sequence.emplace_back("target");
        });
        EventManager::onTargetActive.Add([r](bool state) {
            if (state) r->sequence.emplace_back("active");
        });
        EventManager::onLightStateChanged.Add([r](LightState s) { r->redLights += s == LightState::Red; });
        EventManager::onTimerTick.Add([r](int) { ++r->timerTicks; });
        EventManager::onSuccess.Add([r] { ++r->praises; });
        EventManager::onPlayerBecomeTarget.Add([r] { ++r->playerInDanger; });
        EventManager::onPlayerDeath.Add([r] { ++r->playerDeaths; });
        EventManager::onLevelCompleted.Add([r](LevelCompleteInfo info) { r->completed.push_back(info); });
    }

    std::filesystem::path previousRoot_;
    eng::Vec2 pointer_{0.0f};
};

}  // namespace vorn::test
