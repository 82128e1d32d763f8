#pragma once
// A level scene made of the level shell alone, loaded the way the game loads scenes, with touches at real screen
// points and a record of the menu's events. Each instance is a fresh world; the screen size is put back after.
#include "content/prefabs/ShellPrefabs.h"
#include "content/scenes/shell/LevelShell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/PanelType.h"
#include "game/core/ToggleType.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <utility>
#include <vector>

namespace vorn::test {

// How a MenuScene is made; each setter returns the set-up for the next.
struct MenuSetup {
    LevelShellOptions options;
    int width = 1080;
    int height = 1920;
    // Runs in the new world before the scene loads (stored values, remote overrides, consent region).
    std::function<void()> before;
    // Runs in the scene builder after the shell (extra panels and the like).
    std::function<void(eng::Scene&, LevelShellParts&)> extend;

    MenuSetup& Options(const LevelShellOptions& o) { return options = o, *this; }
    MenuSetup& Screen(int w, int h) { return width = w, height = h, *this; }
    MenuSetup& Before(std::function<void()> fn) { return before = std::move(fn), *this; }
    MenuSetup& Extend(std::function<void(eng::Scene&, LevelShellParts&)> fn) { return extend = std::move(fn), *this; }
};

class MenuScene {
public:
    static constexpr int kSceneIndex = 3;  // a level's place in the build list

    MenuScene() : MenuScene(MenuSetup()) {}
    explicit MenuScene(MenuSetup setup) {
        eng::Log::SetConsoleLevel(eng::Log::Level::Error);
        eng::Screen::SetSize(setup.width, setup.height);
        ShellPrefabs::Register();
        if (setup.before) setup.before();
        eng::SceneManager::Register(kSceneIndex, "Game_RedGreenLight_AsSoldier", [this, setup](eng::Scene& scene) {
            parts = LevelShell::Build(scene, setup.options);
            if (setup.extend) setup.extend(scene, parts);
        });
        world.world().LoadScene(kSceneIndex);
        Record();
    }
    ~MenuScene() { eng::Screen::SetSize(540, 960); }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    // The first frame: the scene begins and the screen ratio is measured at its end.
    void Begin() { world.Step(); }

    static bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
    static eng::Vec2 CentreOf(const eng::Ref<eng::GameObject>& go) {
        return eng::RectTransform::Of(*go).screenRect().center();
    }
    eng::Vec2 ScreenCentre() const { return {eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f}; }

    void Press(eng::Vec2 at) { Push(eng::PointerEvent::Type::Down, at); }
    void Move(eng::Vec2 at) { Push(eng::PointerEvent::Type::Move, at); }
    void Release(eng::Vec2 at) { Push(eng::PointerEvent::Type::Up, at); }
    void Tap(eng::Vec2 at) { Press(at), Release(at); }
    void Tap(const eng::Ref<eng::GameObject>& go) { Tap(CentreOf(go)); }
    // Down, a short move that makes it a drag, the full move, up.
    void Drag(eng::Vec2 from, eng::Vec2 by) {
        Press(from);
        Move(from + by * 0.2f);
        Move(from + by);
        Release(from + by);
    }

    TestWorld world;
    LevelShellParts parts;
    int gameStarts = 0;
    int menuActives = 0;
    int panelCloses = 0;
    std::vector<PanelType> panelOpens;
    std::vector<std::pair<ToggleType, bool>> toggles;

private:
    void Push(eng::PointerEvent::Type type, eng::Vec2 at) {
        eng::Input::PushPointer({type, 0, at, 0});
        world.Step();
    }

    // After the scene's objects have registered, so the game's own handlers run first.
    void Record() {
        EventManager::onGameStart.Add([this] { ++gameStarts; });
        EventManager::onMenuActive.Add([this] { ++menuActives; });
        EventManager::onPanelOpen.Add([this](PanelType type) { panelOpens.push_back(type); });
        EventManager::onPanelClose.Add([this] { ++panelCloses; });
        EventManager::onToggle.Add([this](ToggleType type, bool state) { toggles.emplace_back(type, state); });
    }
};

}  // namespace vorn::test
