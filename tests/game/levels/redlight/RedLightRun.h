/*
 * Builds the level's scene in a headless world and lets a test drive it from light to light. The
 * constructor first sets the global services the scene reads, then loads the scene, attaches the
 * listeners and steps one frame, after which the controller, doll and contestants are looked up.
 * The listeners write into records, and the waiting methods step the world until those records
 * hold enough entries. Play begins only when a test calls StartPlay or fires the start event
 * itself. The destructor ends the interstitial listener and puts back the mediation SDK and the
 * resource root.
 */
#pragma once
// The red-light level as the game builds it (the build list's scene, the shell, the field, the crowd), in the
// headless world, with a recording mediation SDK and every bus event the level's rules touch recorded with its
// game time. Play starts as a tap on the menu would start it.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/redlight/RedLightField.h"
#include "content/scenes/redlight/RedLightScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/resources/Resources.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "game/levels/redlight/Doll_Android.h"
#include "game/levels/redlight/GameManager_RedGreenLight_AsSoldier.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace vorn::test {

using Controller = GameManager_RedGreenLight_AsSoldier;

// Some lists run in parallel: phases with phaseTimes, targets with targetTimes, completions with
// completionTimes. Entry i of one belongs to entry i of the other, so each pair has to be pushed
// in the same handler.
struct RedLightRecords {
    struct Tick {
        Team team;
        int value;
        double at;
    };
    std::vector<double> reds, greens;
    std::vector<int> phases;
    std::vector<double> phaseTimes;
    std::vector<Tick> ticks;
    std::vector<Agent*> targets;
    std::vector<double> targetTimes;
    std::vector<double> interstitials;
    std::vector<Gamer*> wins, lineCrossings;
    std::vector<LevelCompleteInfo> completions;
    std::vector<double> completionTimes;
    std::vector<int> timeRemained;
    // A tick event carries only its value, so the team last announced by the timer is kept here
    // and stamped on each tick. Until the first announcement it is Gamer.
    Team timerTeam = Team::Gamer;

    // The targets made in the frame of that time (a red light's).
    std::vector<Agent*> TargetsAt(double time) const {
        std::vector<Agent*> found;
        for (size_t i = 0; i < targets.size(); ++i) {
            // The times are compared exactly, so pass a recorded time such as reds.back(), not one
            // worked out by arithmetic.
            if (targetTimes[i] == time) found.push_back(targets[i]);
        }
        return found;
    }
};

class RedLightRun {
public:
    struct Options {
        uint32_t seed = 1;
        int completeCount = 0;
        std::vector<sdk::RemoteConfigService::Override> remote;
    };

    RedLightRun() : RedLightRun(Options{}) {}
    // The old resource root is read in the initializer list, before the body replaces it, so that
    // the destructor can restore it.
    explicit RedLightRun(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        sdk::RemoteConfigService::SetOverrides(options.remote);
        sdk::MediationSdk::Use(&sdk);
        Controller::SetCompleteCount(options.completeCount);
        AllPrefabs::Register();
        BuildList::Register();
        world.world().LoadScene(static_cast<int>(RedLightScene::kIndex));
        // The listeners go on before the first step, so that events raised in the opening frame
        // are recorded too.
        Listen();
        world.Step();  // the scene begins
        eng::Scene& scene = eng::SceneManager::GetActiveScene();
        controller = scene.FindObjectOfType<Controller>();
        doll = scene.FindObjectOfType<Doll_Android>();
        for (Gamer* g : scene.FindObjectsOfType<Gamer>()) contestants.emplace_back(g);
    }
    ~RedLightRun() {
        interstitials_.End();
        sdk::MediationSdk::Use(nullptr);
        eng::Resources::SetRoot(previousRoot_);
    }
    // The listeners hold the address of records and the mediation layer holds the address of sdk;
    // a copy would leave both pointing into the first run.
    RedLightRun(const RedLightRun&) = delete;
    RedLightRun& operator=(const RedLightRun&) = delete;

    void StartPlay() {
        EventManager::Fire_onGameStart();
        world.Step();
    }

    // The count is the total since the run began, not how many more to wait for: after one red,
    // RunToRed(2) waits for the second.
    bool RunToRed(int count, double timeout = 60) {
        return world.RunUntil([&] { return static_cast<int>(records.reds.size()) >= count; }, timeout);
    }
    bool RunToGreen(int count, double timeout = 60) {
        return world.RunUntil([&] { return static_cast<int>(records.greens.size()) >= count; }, timeout);
    }
    bool Completed() const { return !records.completions.empty(); }

    // Every contestant the controller is waiting on is shot dead.
    void KillCaught() {
        // The list is copied because a kill may change the controller's own list while the loop is
        // going through it.
        std::vector<eng::Ref<Agent>> caught = controller->catchList();
        for (const eng::Ref<Agent>& a : caught) {
            if (a != nullptr && !a->isDeath()) a->GetKilled();
        }
    }

    // The contestant is put on the finish line, as if it had run there.
    static void PutOnTheLine(Gamer& gamer) {
        const eng::Vec3 p = gamer.transform().position();
        const eng::Vec3 past(p.x, 0, RedLightField::kFinishZ);
        // An agent in use is moved through Warp, so that it learns of the jump; otherwise the
        // transform is set directly. A contestant at x = 3 ends at (3, 0, kFinishZ) either way.
        if (eng::NavMeshAgent* nav = gamer.navAgent(); nav != nullptr && nav->isActiveAndEnabled()) {
            nav->Warp(past);
        } else {
            gamer.transform().SetPosition(past);
        }
    }

    std::vector<Gamer*> Living() const {
        std::vector<Gamer*> living;
        for (const eng::Ref<Gamer>& g : contestants) {
            if (g != nullptr && !g->isDeath()) living.push_back(g.get());
        }
        return living;
    }

    // The player's ticks from the latest change of the timer to the player's on.
    std::vector<int> PlayerTicksSince(double from) const {
        std::vector<int> values;
        for (const RedLightRecords::Tick& t : records.ticks) {
            // The bound is inclusive: with from = 10, player ticks at 10 and 11 count and one at
            // 9.5 does not.
            if (t.team == Team::Player && t.at >= from) values.push_back(t.value);
        }
        return values;
    }

    // Declared first, so the world is built before the other members and destroyed after them.
    TestWorld world;
    sdk::RecordingMediationSdk sdk;
    RedLightRecords records;
    Controller* controller = nullptr;
    Doll_Android* doll = nullptr;
    std::vector<eng::Ref<Gamer>> contestants;

private:
    void Listen() {
        RedLightRecords* r = &records;
        // Any state other than Red is filed as green.
        EventManager::onLightStateChanged.Add([r](LightState s) {
            (s == LightState::Red ? r->reds : r->greens).push_back(eng::Time::time());
        });
        EventManager::onGamePhaseChanged.Add([r](int p) {
            r->phases.push_back(p);
            r->phaseTimes.push_back(eng::Time::time());
        });
        EventManager::onTimerTypeChange.Add([r](Team t) { r->timerTeam = t; });
        EventManager::onTimerTick.Add([r](int v) { r->ticks.push_back({r->timerTeam, v, eng::Time::time()}); });
        EventManager::onAgentBecomeTarget.Add([r](Agent* a) {
            r->targets.push_back(a);
            r->targetTimes.push_back(eng::Time::time());
        });
        EventManager::onGamerWin.Add([r](Gamer* g) { r->wins.push_back(g); });
        EventManager::onGamerTriggerGreenLine.Add([r](Gamer* g) { r->lineCrossings.push_back(g); });
        EventManager::onLevelCompleted.Add([r](LevelCompleteInfo info) {
            r->completions.push_back(info);
            r->completionTimes.push_back(eng::Time::time());
        });
        EventManager::onTimeRemained.Add([r](int t) { r->timeRemained.push_back(t); });
        interstitials_ =
            EventManager::Register_showInterstitial([r] { r->interstitials.push_back(eng::Time::time()); });
    }

    std::filesystem::path previousRoot_;
    eng::Subscription interstitials_;
};

}  // namespace vorn::test
