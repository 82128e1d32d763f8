#pragma once
// The glass-bridge level as the game builds it (the build list's scene: the shell, the queue, the rows, the
// platforms, the guards and the post), in the headless world with a recording mediation SDK and every bus event
// the level's rules touch recorded with its game time. Play starts as a tap on the menu would start it.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/bridge/BridgeLayout.h"
#include "content/scenes/bridge/BridgeScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "game/levels/bridge/GameManager_Jump_AsSoldier.h"
#include "game/levels/bridge/Glass.h"
#include "game/levels/bridge/GlassGroup.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace vorn::test {

using BridgeController = GameManager_Jump_AsSoldier;

struct BridgeRecords {
    struct Tick {
        Team team;
        int value;
        double at;
    };
    std::vector<Tick> ticks;
    std::vector<Agent*> targets;
    std::vector<double> targetTimes;
    std::vector<bool> targetActive;
    std::vector<double> targetActiveTimes;
    std::vector<double> interstitials;
    std::vector<LevelCompleteInfo> completions;
    std::vector<double> completionTimes;
    std::vector<Agent*> deaths;
    std::vector<Team> timerEnds;
    std::vector<float> sniperRatios;
    int jumpScenes = 0;
    int playerTargeted = 0;
    Team timerTeam = Team::Gamer;

    // The times at which the target became active (onTargetActive(true)).
    std::vector<double> ActiveTimes() const {
        std::vector<double> times;
        for (size_t i = 0; i < targetActive.size(); ++i) {
            if (targetActive[i]) times.push_back(targetActiveTimes[i]);
        }
        return times;
    }
};

class BridgeRun {
public:
    struct Options {
        uint32_t seed = 1;
        std::vector<sdk::RemoteConfigService::Override> remote;
        // In place of the scene's own, one per contestant of the line; empty keeps the authored ones.
        std::vector<int> failPhases;
        // Wins of the scene already in the store (the map variant follows them).
        int sceneWins = 0;
    };

    BridgeRun() : BridgeRun(Options{}) {}
    explicit BridgeRun(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        sdk::RemoteConfigService::SetOverrides(options.remote);
        sdk::MediationSdk::Use(&sdk);
        AllPrefabs::Register();
        BuildList::Register();
        eng::Prefs::SetInt(SceneIndexName(BridgeScene::kIndex), options.sceneWins);
        world.world().LoadScene(static_cast<int>(BridgeScene::kIndex));
        Listen();
        world.Step();  // the scene begins
        eng::Scene& scene = eng::SceneManager::GetActiveScene();
        controller = scene.FindObjectOfType<BridgeController>();
        if (controller == nullptr) return;
        for (const eng::Ref<Gamer>& g : controller->gamersArray) line.push_back(g);
        for (const eng::Ref<GlassGroup>& r : controller->glassGroups) rows.push_back(r);
        for (size_t i = 0; i < options.failPhases.size() && i < line.size(); ++i)
            line[i]->failPhase = options.failPhases[i];
    }
    ~BridgeRun() {
        subscriptions_.Clear();
        sdk::MediationSdk::Use(nullptr);
        eng::Resources::SetRoot(previousRoot_);
    }
    BridgeRun(const BridgeRun&) = delete;
    BridgeRun& operator=(const BridgeRun&) = delete;

    void StartPlay() {
        EventManager::Fire_onGameStart();
        world.Step();
        started = eng::Time::time();
    }
    bool Completed() const { return !records.completions.empty(); }
    Gamer* Failed() const { return controller->failedGamer.get(); }

    // Until the count-th contestant has landed on a false panel and become the player's target.
    bool RunToHunt(int count, double timeout = 60) {
        return world.RunUntil([&] { return static_cast<int>(records.ActiveTimes().size()) >= count; }, timeout);
    }

    static Glass* PanelUnder(const Gamer& gamer) { return dynamic_cast<Glass*>(gamer.currentGlass.get()); }

    // The soldier's shot, as Player_Soldier makes it: the ray's record, the damage, then the bus.
    static void Shoot(IDamagable& target, eng::Collider* collider, const eng::Vec3& at) {
        AttackDef attack;
        attack.aimInfo.damagePos = at;
        attack.aimInfo.target = eng::Ref<IDamagable>(&target);
        attack.aimInfo.collider = collider;
        target.GetDamage(attack);
        EventManager::Fire_onAttack(attack);
    }
    static void ShootPanel(Glass& panel) {
        eng::Collider* pane = panel.glassParent ? panel.glassParent->GetComponent<eng::Collider>() : nullptr;
        Shoot(panel, pane, panel.transform().position());
    }
    static void ShootGamer(Gamer& gamer) { gamer.GetKilled(); }

    // A player who shoots well: the false panel under each target `delay` seconds after it is shown.
    bool PlayWell(double delay, double timeout, const std::function<void()>& everyFrame = {}) {
        double shootAt = -1;
        const double until = eng::Time::time() + timeout;
        while (!Completed() && eng::Time::time() < until) {
            world.Step();
            if (everyFrame) everyFrame();
            Gamer* target = Failed();
            if (target == nullptr || !playerTargetShown()) {
                shootAt = -1;
                continue;
            }
            if (shootAt < 0) shootAt = eng::Time::time() + delay;
            if (eng::Time::time() < shootAt) continue;
            if (Glass* panel = PanelUnder(*target)) ShootPanel(*panel);
            shootAt = -1;
        }
        return Completed();
    }
    bool playerTargetShown() const { return !records.targetActive.empty() && records.targetActive.back(); }

    // The player's ticks since `from`.
    std::vector<int> PlayerTicksSince(double from) const {
        std::vector<int> values;
        for (const BridgeRecords::Tick& t : records.ticks) {
            if (t.team == Team::Player && t.at >= from) values.push_back(t.value);
        }
        return values;
    }

    TestWorld world;
    sdk::RecordingMediationSdk sdk;
    BridgeRecords records;
    BridgeController* controller = nullptr;
    std::vector<eng::Ref<Gamer>> line;
    std::vector<eng::Ref<GlassGroup>> rows;
    double started = 0;

private:
    void Listen() {
        BridgeRecords* r = &records;
        auto& s = subscriptions_;
        s.Add(EventManager::onTimerTypeChange.Subscribe([r](Team t) { r->timerTeam = t; }));
        s.Add(EventManager::onTimerTick.Subscribe([r](int v) {
            r->ticks.push_back({r->timerTeam, v, eng::Time::time()});
        }));
        s.Add(EventManager::onTimerEnd.Subscribe([r](Team t) { r->timerEnds.push_back(t); }));
        s.Add(EventManager::onAgentBecomeTarget.Subscribe([r](Agent* a) {
            r->targets.push_back(a);
            r->targetTimes.push_back(eng::Time::time());
        }));
        s.Add(EventManager::onTargetActive.Subscribe([r](bool on) {
            r->targetActive.push_back(on);
            r->targetActiveTimes.push_back(eng::Time::time());
        }));
        s.Add(EventManager::onAgentDeath.Subscribe([r](Agent* a) { r->deaths.push_back(a); }));
        s.Add(EventManager::onLevelCompleted.Subscribe([r](LevelCompleteInfo info) {
            r->completions.push_back(info);
            r->completionTimes.push_back(eng::Time::time());
        }));
        s.Add(EventManager::onJumpScene.Subscribe([r] { ++r->jumpScenes; }));
        s.Add(EventManager::onSniperCamera.Subscribe([r](float ratio) { r->sniperRatios.push_back(ratio); }));
        s.Add(EventManager::onPlayerBecomeTarget.Subscribe([r] { ++r->playerTargeted; }));
        s.Add(EventManager::Register_showInterstitial([r] { r->interstitials.push_back(eng::Time::time()); }));
    }

    std::filesystem::path previousRoot_;
    eng::Subscriptions subscriptions_;
};

}  // namespace vorn::test
