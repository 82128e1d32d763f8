#pragma once
// The mass-kill level as the game builds it (the build list's scene: the shell without start controls, the
// controller with the crowd under it, the field), in the headless world, with a recording mediation SDK and the
// bus events of the level's rules recorded in the order they came, each with its game time. A run may lay the
// crowd out otherwise (the same builder, other rows or another front line) and may add to the built scene
// (`extra`), as a scene author would. The level starts by itself: nothing here starts play.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/masskill/MassKillScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "game/levels/masskill/GameManager_MassKill.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorn::test {

using Controller = GameManager_MassKill;

struct MassKillRecords {
    // One bus event: its name, what it carried as text, and when.
    struct Event {
        std::string name;
        std::string value;
        double at;
    };
    struct Timed {
        Gamer* gamer;
        double at;
        eng::Vec3 where;  // the contestant's position then
    };
    std::vector<Event> events;
    std::vector<int> ticks;
    std::vector<double> tickTimes;
    std::vector<Timed> targets;   // onGamerBecomeTarget, in order
    std::vector<Timed> deaths;    // onGamerDeath
    std::vector<Timed> lineHits;  // onGamerTriggerGreenLine, once per body part
    std::vector<LevelCompleteInfo> completions;
    std::vector<double> completionTimes;

    void Reserve() {
        events.reserve(1024);
        ticks.reserve(64);
        tickTimes.reserve(64);
        for (auto* list : {&targets, &deaths, &lineHits}) list->reserve(1024);
    }

    // The events called `name`, in order.
    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> out;
        for (const Event& e : events) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }
};

class MassKillRun {
public:
    struct Options {
        uint32_t seed = 1;
        // The crowd; the level's own where 0 or unset.
        int rows = 0;
        int perRow = 0;
        std::optional<float> frontZ;
        // Runs on the built scene, after the level's own builder.
        std::function<void(eng::Scene&, eng::GameObject& controller)> extra;
    };
    static Options Seeded(uint32_t seed) {
        Options o;
        o.seed = seed;
        return o;
    }
    static Options Crowd(uint32_t seed, int rows, int perRow, std::optional<float> frontZ = std::nullopt) {
        Options o = Seeded(seed);
        o.rows = rows;
        o.perRow = perRow;
        o.frontZ = frontZ;
        return o;
    }

    MassKillRun() : MassKillRun(Options{}) {}
    explicit MassKillRun(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        sdk::MediationSdk::Use(&sdk);
        AllPrefabs::Register();
        BuildList::Register();
        if (options.rows > 0 || options.frontZ || options.extra) {
            MassKillFieldOptions field = MassKillScene::Field();
            if (options.rows > 0) field.rows = options.rows;
            if (options.perRow > 0) field.perRow = options.perRow;
            field.frontZ = options.frontZ;
            const auto extra = options.extra;
            eng::SceneManager::Register(static_cast<int>(MassKillScene::kIndex), SceneIndexName(MassKillScene::kIndex),
                                        [field, extra](eng::Scene& scene) {
                                            MassKillScene::BuildWith(scene, field);
                                            eng::GameObject* controller = scene.Find(MassKillScene::kControllerName);
                                            if (extra && controller != nullptr) extra(scene, *controller);
                                        });
        }
        world.world().LoadScene(static_cast<int>(MassKillScene::kIndex));
        Listen();
        world.Step();  // the scene begins
        begun = eng::Time::time();
        eng::Scene& scene = eng::SceneManager::GetActiveScene();
        controller = scene.FindObjectOfType<Controller>();
        for (Gamer* g : scene.FindObjectsOfType<Gamer>()) contestants.emplace_back(g);
    }
    ~MassKillRun() {
        subscriptions_.Clear();
        sdk::MediationSdk::Use(nullptr);
        BuildList::Register();  // the level's own crowd again
        eng::Resources::SetRoot(previousRoot_);
    }
    MassKillRun(const MassKillRun&) = delete;
    MassKillRun& operator=(const MassKillRun&) = delete;

    void Step() { world.Step(); }
    void RunFor(double seconds) { world.RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& done, double timeout) { return world.RunUntil(done, timeout); }
    bool RunToHunt(double timeout = 5) {
        return RunUntil([&] { return Hunting(); }, timeout);
    }
    bool RunToCompletion(double timeout = 60) {
        return RunUntil([&] { return Completed(); }, timeout);
    }

    bool Hunting() const { return !records.targets.empty(); }
    bool Completed() const { return !records.completions.empty(); }
    // Game time of the hunt's start: the first contestant marked.
    double HuntStart() const { return records.targets.empty() ? -1 : records.targets.front().at; }

    // The living contestants the controller still waits on.
    std::vector<Gamer*> Running() const {
        std::vector<Gamer*> out;
        for (const eng::Ref<Gamer>& g : controller->activeGamers()) {
            if (g != nullptr && !g->isDeath()) out.push_back(g.get());
        }
        return out;
    }
    // Plays as a quick gunner would: one of the runners still in play every `every` seconds, the nearest to the
    // post first. True when the level completed within `timeout`.
    bool MowDown(double every, double timeout) {
        double next = eng::Time::time();
        const double until = eng::Time::time() + timeout;
        while (!Completed() && eng::Time::time() < until) {
            Step();
            if (!Hunting() || eng::Time::time() < next) continue;
            if (Gamer* g = Nearest()) g->GetKilled();
            next = eng::Time::time() + every;
        }
        return Completed();
    }
    Gamer* Nearest() const {
        Gamer* best = nullptr;
        for (Gamer* g : Running()) {
            if (best == nullptr || g->transform().position().z < best->transform().position().z) best = g;
        }
        return best;
    }

    TestWorld world;
    sdk::RecordingMediationSdk sdk;
    MassKillRecords records;
    Controller* controller = nullptr;
    std::vector<eng::Ref<Gamer>> contestants;
    double begun = 0;    // game time of the scene's first frame
    double started = 0;  // game time play started (onGameStart)

private:
    static MassKillRecords::Timed Stamp(Gamer* g) { return {g, eng::Time::time(), g->transform().position()}; }
    void Record(std::string name, std::string value = {}) {
        records.events.push_back({std::move(name), std::move(value), eng::Time::time()});
    }
    void Listen() {
        records.Reserve();
        MassKillRecords* r = &records;
        auto keep = [this](eng::Subscription s) { subscriptions_.Add(std::move(s)); };
        keep(EventManager::onGameStart.Subscribe([this] {
            started = eng::Time::time();
            Record("onGameStart");
        }));
        keep(EventManager::onMenuActive.Subscribe([this] { Record("onMenuActive"); }));
        keep(EventManager::onActionText.Subscribe([this](std::string text) { Record("onActionText", text); }));
        keep(EventManager::onTargetActive.Subscribe(
            [this](bool on) { Record("onTargetActive", on ? "true" : "false"); }));
        keep(EventManager::onFPSCamera.Subscribe([this] { Record("onFPSCamera"); }));
        keep(EventManager::onSniperCamera.Subscribe([this](float) { Record("onSniperCamera"); }));
        keep(EventManager::onKillCounterActivate.Subscribe([this] { Record("onKillCounterActivate"); }));
        keep(EventManager::onTimerTypeChange.Subscribe(
            [this](Team t) { Record("onTimerTypeChange", t == Team::Gamer ? "Gamer" : "Player"); }));
        keep(EventManager::onTimerSetActive.Subscribe(
            [this](bool on) { Record("onTimerSetActive", on ? "true" : "false"); }));
        keep(EventManager::onTimerEnd.Subscribe([this](Team) { Record("onTimerEnd"); }));
        keep(EventManager::onTimerTick.Subscribe([this, r](int v) {
            r->ticks.push_back(v);
            r->tickTimes.push_back(eng::Time::time());
            Record("onTimerTick", std::to_string(v));
        }));
        keep(EventManager::onGamerBecomeTarget.Subscribe([this, r](Gamer* g) {
            r->targets.push_back(Stamp(g));
            Record("onGamerBecomeTarget");
        }));
        keep(EventManager::onGamerDeath.Subscribe([r](Gamer* g) { r->deaths.push_back(Stamp(g)); }));
        keep(EventManager::onGamerTriggerGreenLine.Subscribe([r](Gamer* g) { r->lineHits.push_back(Stamp(g)); }));
        keep(EventManager::onLevelCompleted.Subscribe([this, r](LevelCompleteInfo info) {
            r->completions.push_back(info);
            r->completionTimes.push_back(eng::Time::time());
            Record("onLevelCompleted", info.isSuccess ? "success" : "failure");
        }));
    }

    std::filesystem::path previousRoot_;
    eng::Subscriptions subscriptions_;
};

}  // namespace vorn::test
