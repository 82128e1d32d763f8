#pragma once
// The sugar-cookie level as the game builds it (the build list's scene: the shell, the controller, the yard with
// its seated rows), in the headless world, with a recording mediation SDK and every bus event the level's rules
// touch recorded with its game time. A run may seat another number of contestants: the same builder, the same
// yard, only the rows authored otherwise. Play starts as a tap on the menu would start it.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/cookie/CookieScene.h"
#include "content/scenes/cookie/CookieYard.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "game/core/SceneIndex.h"
#include "game/levels/cookie/GameManager_Sugar.h"
#include "game/levels/cookie/LaserTracker.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace vorn::test {

using Controller = GameManager_Sugar;

struct CookieRecords {
    struct Tick {
        Team team;
        int value;
        double at;
    };
    struct Timed {
        Agent* agent;
        double at;
    };
    std::vector<Tick> ticks;
    std::vector<Timed> targets;   // onAgentBecomeTarget, in order
    std::vector<Timed> finishes;  // contestants seen completed, at the frame they were
    std::vector<Timed> deaths;
    std::vector<double> targetActive;  // onTargetActive(true)
    std::vector<double> interstitials, scopeCloses, sniperCamera;
    std::vector<float> sniperRatios;
    std::vector<double> timerEnds;
    std::vector<LevelCompleteInfo> completions;
    std::vector<double> completionTimes;
    int playerBecameTarget = 0;
    Team timerTeam = Team::Gamer;

    // Room for a whole level, so recording never allocates in a frame.
    void Reserve() {
        ticks.reserve(256);
        for (auto* list : {&targets, &finishes, &deaths}) list->reserve(64);
        for (auto* list : {&targetActive, &interstitials, &scopeCloses, &sniperCamera, &timerEnds, &completionTimes}) {
            list->reserve(64);
        }
    }

    int TimesTargeted(const Agent* agent) const {
        return static_cast<int>(
            std::count_if(targets.begin(), targets.end(), [&](const Timed& t) { return t.agent == agent; }));
    }
    std::vector<int> TicksOf(Team team) const {
        std::vector<int> values;
        for (const Tick& t : ticks) {
            if (t.team == team) values.push_back(t.value);
        }
        return values;
    }
};

class CookieRun {
public:
    struct Options {
        uint32_t seed = 1;
        // Seating; the level's own when 0.
        int rows = 0;
        int perRow = 0;
        std::vector<sdk::RemoteConfigService::Override> remote;
    };

    CookieRun() : CookieRun(Options{}) {}
    explicit CookieRun(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        sdk::RemoteConfigService::SetOverrides(options.remote);
        sdk::MediationSdk::Use(&sdk);
        AllPrefabs::Register();
        BuildList::Register();
        if (options.rows > 0) {
            CookieYardOptions yard = CookieScene::Yard();
            yard.rows = options.rows;
            yard.perRow = options.perRow;
            eng::SceneManager::Register(static_cast<int>(CookieScene::kIndex), SceneIndexName(CookieScene::kIndex),
                                        [yard](eng::Scene& scene) { CookieScene::BuildSeated(scene, yard); });
        }
        world.world().LoadScene(static_cast<int>(CookieScene::kIndex));
        Listen();
        world.Step();  // the scene begins
        eng::Scene& scene = eng::SceneManager::GetActiveScene();
        controller = scene.FindObjectOfType<Controller>();
        for (Gamer* g : scene.FindObjectsOfType<Gamer>()) contestants.emplace_back(g);
        for (LaserTracker* l : scene.FindObjectsOfType<LaserTracker>()) lasers.emplace_back(l);
    }
    ~CookieRun() {
        subscriptions_.Clear();
        sdk::MediationSdk::Use(nullptr);
        BuildList::Register();  // the level's own seating again
        eng::Resources::SetRoot(previousRoot_);
    }
    CookieRun(const CookieRun&) = delete;
    CookieRun& operator=(const CookieRun&) = delete;

    void StartPlay() {
        EventManager::Fire_onGameStart();
        started = eng::Time::time();
        Step();
    }

    // One frame, then what changed in it that the bus does not tell: who finished carving.
    void Step() {
        world.Step();
        for (const eng::Ref<Gamer>& g : contestants) {
            if (g == nullptr || !g->isCompleted) continue;
            const bool known = std::any_of(records.finishes.begin(), records.finishes.end(),
                                           [&](const CookieRecords::Timed& t) { return t.agent == g.get(); });
            if (!known) records.finishes.push_back({g.get(), eng::Time::time()});
        }
    }
    void RunFor(double seconds) {
        const double until = eng::Time::time() + seconds - 1e-6;
        while (eng::Time::time() < until) Step();
    }
    bool RunUntil(const std::function<bool()>& done, double timeout) {
        const double until = eng::Time::time() + timeout;
        while (!done()) {
            if (eng::Time::time() >= until) return false;
            Step();
        }
        return true;
    }
    bool RunToCompletion(double timeout = 120) {
        return RunUntil([&] { return Completed(); }, timeout);
    }

    bool Completed() const { return !records.completions.empty(); }
    // Seconds of play when that happened.
    double Since(double at) const { return at - started; }

    // Every target the controller waits on is shot dead.
    void KillTargets() {
        std::vector<eng::Ref<Agent>> targets = controller->targetList();
        for (const eng::Ref<Agent>& a : targets) {
            if (a != nullptr && !a->isDeath()) a->GetKilled();
        }
    }
    // Plays as a person who shoots well: the first of the targets waiting `first` seconds after one appears, then
    // one every `next` seconds while more wait. True when the level completed within `timeout`.
    bool PlayWell(double first, double next, double timeout) {
        double shotAt = 0;
        bool waiting = false;
        const double until = eng::Time::time() + timeout;
        while (!Completed() && eng::Time::time() < until) {
            Step();
            Agent* target = FirstLivingTarget();
            if (target == nullptr) {
                waiting = false;
                continue;
            }
            if (!waiting) shotAt = eng::Time::time() + first;
            waiting = true;
            if (eng::Time::time() < shotAt) continue;
            target->GetKilled();
            shotAt = eng::Time::time() + next;
        }
        return Completed();
    }
    Agent* FirstLivingTarget() const {
        for (const eng::Ref<Agent>& a : controller->targetList()) {
            if (a != nullptr && !a->isDeath()) return a.get();
        }
        return nullptr;
    }

    std::vector<Gamer*> Carving() const {
        std::vector<Gamer*> out;
        for (const eng::Ref<Gamer>& g : contestants) {
            if (g != nullptr && !g->isDeath() && !g->isTarget && !g->isCompleted) out.push_back(g.get());
        }
        return out;
    }
    std::vector<Gamer*> Failers() const {
        std::vector<Gamer*> out;
        for (const eng::Ref<Gamer>& g : contestants) {
            if (g != nullptr && g->failPhase >= 0) out.push_back(g.get());
        }
        return out;
    }

    TestWorld world;
    sdk::RecordingMediationSdk sdk;
    CookieRecords records;
    Controller* controller = nullptr;
    std::vector<eng::Ref<Gamer>> contestants;
    std::vector<eng::Ref<LaserTracker>> lasers;
    double started = 0;

private:
    void Listen() {
        records.Reserve();
        CookieRecords* r = &records;
        auto keep = [this](eng::Subscription s) { subscriptions_.Add(std::move(s)); };
        keep(EventManager::onTimerTypeChange.Subscribe([r](Team t) { r->timerTeam = t; }));
        keep(EventManager::onTimerTick.Subscribe([r](int v) {
            r->ticks.push_back({r->timerTeam, v, eng::Time::time()});
        }));
        keep(EventManager::onTimerEnd.Subscribe([r](Team) { r->timerEnds.push_back(eng::Time::time()); }));
        keep(EventManager::onAgentBecomeTarget.Subscribe([r](Agent* a) {
            r->targets.push_back({a, eng::Time::time()});
        }));
        keep(EventManager::onAgentDeath.Subscribe([r](Agent* a) { r->deaths.push_back({a, eng::Time::time()}); }));
        keep(EventManager::onTargetActive.Subscribe([r](bool on) {
            if (on) r->targetActive.push_back(eng::Time::time());
        }));
        keep(EventManager::onAim.Subscribe([r](bool on) {
            if (!on) r->scopeCloses.push_back(eng::Time::time());
        }));
        keep(EventManager::onSniperCamera.Subscribe([r](float ratio) {
            r->sniperRatios.push_back(ratio);
            r->sniperCamera.push_back(eng::Time::time());
        }));
        keep(EventManager::onPlayerBecomeTarget.Subscribe([r] { ++r->playerBecameTarget; }));
        keep(EventManager::onLevelCompleted.Subscribe([r](LevelCompleteInfo info) {
            r->completions.push_back(info);
            r->completionTimes.push_back(eng::Time::time());
        }));
        keep(EventManager::Register_showInterstitial([r] { r->interstitials.push_back(eng::Time::time()); }));
    }

    std::filesystem::path previousRoot_;
    eng::Subscriptions subscriptions_;
};

}  // namespace vorn::test
