#pragma once
// Red light, green light as a contestant, as the game builds it (the build list's scene: the shell, the controller
// with the crowd, the field, the player's contestant, the joystick, the camera and the light bar), in the headless
// world, with a recording mediation SDK and every bus event the level's rules touch recorded with its game time.
// The player is steered the way a person steers it: pointer events on the joystick's surface.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/redlight/RedLightField.h"
#include "content/scenes/redlight/RedLightGamerHud.h"
#include "content/scenes/redlight/RedLightGamerScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "game/characters/Gamer.h"
#include "game/characters/Player_Gamer.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/levels/redlight/Doll_Android.h"
#include "game/levels/redlight/GameManager_RedGreenLight_AsGamer.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace vorn::test {

using Controller = GameManager_RedGreenLight_AsGamer;

struct RedLightGamerRecords {
    struct Timed {
        Agent* agent;
        double at;
    };
    struct Tick {
        Team team;
        int value;
        double at;
    };
    std::vector<double> reds, greens, prepares, beforeGreens, gameStarts, interstitials, tickSounds;
    std::vector<Timed> targets, aims, attacks;
    std::vector<Tick> ticks;
    std::vector<LevelCompleteInfo> completions;
    std::vector<double> completionTimes;
    std::vector<int> timeRemained;
    std::vector<Gamer*> lineCrossings;
    float turnPoint = 0;
    Team timerTeam = Team::Gamer;

    // The first time that happened to `agent`, or -1.
    static double FirstFor(const std::vector<Timed>& list, const Agent* agent) {
        for (const Timed& t : list) {
            if (t.agent == agent) return t.at;
        }
        return -1;
    }
    int CountFor(const std::vector<Timed>& list, const Agent* agent) const {
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [&](const Timed& t) { return t.agent == agent; }));
    }
};

class RedLightGamerRun {
public:
    struct Options {
        uint32_t seed = 1;
        int completeCount = 0;
        std::vector<sdk::RemoteConfigService::Override> remote;
        bool iosTest = false;
        // Runs once the scene is built, before it begins (what a scene author would have set).
        std::function<void(eng::Scene&)> author;
    };

    static constexpr double kFrame = TestWorld::kFrame;

    RedLightGamerRun() : RedLightGamerRun(Options{}) {}
    explicit RedLightGamerRun(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Screen::SetSize(540, 960);
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        sdk::RemoteConfigService::SetOverrides(options.remote);
        sdk::MediationSdk::Use(&sdk);
        GameSettings::SetIsIOSTest(options.iosTest);
        Controller::SetCompleteCount(options.completeCount);
        AllPrefabs::Register();
        BuildList::Register();
        world.world().LoadScene(static_cast<int>(RedLightGamerScene::kIndex));
        Listen();
        eng::Scene& scene = eng::SceneManager::GetActiveScene();
        if (options.author) options.author(scene);
        world.Step();  // the scene begins
        started = eng::Time::time();
        controller = scene.FindObjectOfType<Controller>();
        doll = scene.FindObjectOfType<Doll_Android>();
        player = scene.FindObjectOfType<Player_Gamer>();
        joystick = scene.FindObjectOfType<EasyJoystick>(true);
        for (Gamer* g : scene.FindObjectsOfType<Gamer>()) contestants.emplace_back(g);
    }
    ~RedLightGamerRun() {
        subscriptions_.Clear();
        GameSettings::SetIsIOSTest(false);
        sdk::MediationSdk::Use(nullptr);
        eng::Resources::SetRoot(previousRoot_);
    }
    RedLightGamerRun(const RedLightGamerRun&) = delete;
    RedLightGamerRun& operator=(const RedLightGamerRun&) = delete;

    // ---- time ----

    bool RunUntil(const std::function<bool()>& done, double timeout) { return world.RunUntil(done, timeout); }
    bool RunToGreen(int count, double timeout = 60) {
        return RunUntil([&] { return static_cast<int>(records.greens.size()) >= count; }, timeout);
    }
    bool RunToRed(int count, double timeout = 60) {
        return RunUntil([&] { return static_cast<int>(records.reds.size()) >= count; }, timeout);
    }
    bool Completed() const { return !records.completions.empty(); }
    bool Green() const { return records.greens.size() > records.reds.size(); }
    // Seconds of green left, from the turn point the doll last announced.
    double GreenLeft() const { return doll->turnTime() * (1.0 - records.turnPoint); }

    // ---- the thumb on the joystick's surface ----

    static eng::Vec2 Thumb() {
        const eng::Vec2 share = RedLightGamerHud::kThumbAnchor;
        return {share.x * static_cast<float>(eng::Screen::width()),
                share.y * static_cast<float>(eng::Screen::height())};
    }
    void Pointer(eng::PointerEvent::Type type, eng::Vec2 at) {
        eng::Input::PushPointer({type, 0, at, 0});
        world.Step();
        pointer = at;
    }
    void Press(eng::Vec2 at = Thumb()) {
        pressAt_ = at;
        Pointer(eng::PointerEvent::Type::Down, at);
    }
    // The finger moved by `stick` radii from where it went down (screen y up: stick up runs down the field).
    void Drag(eng::Vec2 stick) {
        Pointer(eng::PointerEvent::Type::Move, pressedAt() + stick * joystick->maxDeltaMag());
    }
    void Release() { Pointer(eng::PointerEvent::Type::Up, pointer); }
    eng::Vec2 pressedAt() const { return pressAt_; }
    void PressAndDrag(eng::Vec2 stick) {
        Press();
        Drag(stick);
    }

    // ---- the field ----

    eng::Vec3 PlayerPosition() const { return player->transform().position(); }
    // The player stands `metres` short of the finish line, facing it.
    void PutBeforeLine(float metres) {
        const eng::Vec3 p = PlayerPosition();
        player->transform().SetPosition({p.x, 0, RedLightField::kFinishZ - metres});
    }
    std::vector<Gamer*> Living() const {
        std::vector<Gamer*> living;
        for (const eng::Ref<Gamer>& g : contestants) {
            if (g != nullptr && !g->isDeath()) living.push_back(g.get());
        }
        return living;
    }

    // Plays as a careful person: presses at the start of each green, steers down the field and lets go `margin`
    // seconds before red. True when the level completed within `timeout`.
    // Called a frame at a time it plays on where it left off.
    bool PlayWell(double margin, double timeout) {
        const double until = eng::Time::time() + timeout;
        while (!Completed() && eng::Time::time() < until) {
            const bool go = Green() && GreenLeft() > margin + kFrame;
            if (go && !held_) {
                PressAndDrag({0, 0.9f});
                held_ = true;
            } else if (!go && held_) {
                Release();
                held_ = false;
            } else {
                world.Step();
            }
        }
        return Completed();
    }

    TestWorld world;
    sdk::RecordingMediationSdk sdk;
    RedLightGamerRecords records;
    Controller* controller = nullptr;
    Doll_Android* doll = nullptr;
    Player_Gamer* player = nullptr;
    EasyJoystick* joystick = nullptr;
    std::vector<eng::Ref<Gamer>> contestants;
    double started = 0;
    eng::Vec2 pointer{0.0f};

private:
    void Listen() {
        RedLightGamerRecords* r = &records;
        const auto now = [] { return eng::Time::time(); };
        auto& s = subscriptions_;
        s.Add(EventManager::onLightStateChanged.Subscribe(
            [r, now](LightState l) { (l == LightState::Red ? r->reds : r->greens).push_back(now()); }));
        s.Add(EventManager::onRedLightPrepare.Subscribe([r, now] { r->prepares.push_back(now()); }));
        s.Add(EventManager::onBeforeGreenLight.Subscribe([r, now] { r->beforeGreens.push_back(now()); }));
        s.Add(EventManager::onGameStart.Subscribe([r, now] { r->gameStarts.push_back(now()); }));
        s.Add(EventManager::onDollTurnPointChanged.Subscribe([r](float p) { r->turnPoint = p; }));
        s.Add(EventManager::onAgentBecomeTarget.Subscribe([r, now](Agent* a) { r->targets.push_back({a, now()}); }));
        s.Add(EventManager::onAgentAim.Subscribe([r, now](Agent* a) { r->aims.push_back({a, now()}); }));
        s.Add(EventManager::onAttack.Subscribe([r, now](const AttackDef& a) {
            r->attacks.push_back({dynamic_cast<Agent*>(a.aimInfo.target.get()), now()});
        }));
        s.Add(EventManager::onTimerTypeChange.Subscribe([r](Team t) { r->timerTeam = t; }));
        s.Add(EventManager::onTimerTick.Subscribe([r, now](int v) { r->ticks.push_back({r->timerTeam, v, now()}); }));
        s.Add(EventManager::onTimerTickSound.Subscribe([r, now] { r->tickSounds.push_back(now()); }));
        s.Add(EventManager::onLevelCompleted.Subscribe([r, now](LevelCompleteInfo info) {
            r->completions.push_back(info);
            r->completionTimes.push_back(now());
        }));
        s.Add(EventManager::onTimeRemained.Subscribe([r](int t) { r->timeRemained.push_back(t); }));
        s.Add(EventManager::onGamerTriggerGreenLine.Subscribe([r](Gamer* g) { r->lineCrossings.push_back(g); }));
        s.Add(EventManager::Register_showInterstitial([r, now] { r->interstitials.push_back(now()); }));
    }

    std::filesystem::path previousRoot_;
    eng::Subscriptions subscriptions_;
    eng::Vec2 pressAt_{0.0f};
    bool held_ = false;  // the careful player's finger
};

}  // namespace vorn::test
