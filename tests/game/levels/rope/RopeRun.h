#pragma once
// The tug-of-war level as the game builds it (the build list's scene: the shell, the rope with both teams, the
// platforms, the guards and the post), in the headless world with a recording mediation SDK and every bus event
// the level's rules touch recorded with its game time. Play starts as a tap on the menu would start it. A run may
// put the winners on a given side in place of the one drawn.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/rope/RopeLayout.h"
#include "content/scenes/rope/RopeScene.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "game/levels/rope/GameManager_Rope_AsSoldier.h"
#include "game/levels/rope/Rope_Looser.h"
#include "game/levels/rope/TeamFinishTrigger.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::test {

using RopeController = GameManager_Rope_AsSoldier;

struct RopeRecords {
    struct Timed {
        Agent* agent;
        double at;
    };
    std::vector<Timed> targets;  // onAgentBecomeTarget
    std::vector<Timed> deaths;   // onGamerDeath
    std::vector<double> teamFailed, ropeDestroyed;
    std::vector<bool> targetActive;
    std::vector<LevelCompleteInfo> completions;
    std::vector<double> completionTimes;
    int playerTargeted = 0;
    int playerDeaths = 0;

    int DeathsOf(const Agent* agent) const {
        int n = 0;
        for (const Timed& d : deaths) n += d.agent == agent;
        return n;
    }
};

class RopeRun {
public:
    struct Options {
        uint32_t seed = 1;
        // In place of the drawn one, set before play starts.
        std::optional<int> winnerSide;
        // Wins of the scene already in the store (the map variant follows them).
        int sceneWins = 0;
    };

    RopeRun() : RopeRun(Options{}) {}
    explicit RopeRun(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        sdk::MediationSdk::Use(&sdk);
        AllPrefabs::Register();
        BuildList::Register();
        eng::Prefs::SetInt(SceneIndexName(RopeScene::kIndex), options.sceneWins);
        world.world().LoadScene(static_cast<int>(RopeScene::kIndex));
        Listen();
        world.Step();  // the scene begins
        eng::Scene& scene = eng::SceneManager::GetActiveScene();
        controller = scene.FindObjectOfType<RopeController>();
        looserPart = scene.FindObjectOfType<Rope_Looser>();
        edgeTrigger = scene.FindObjectOfType<TeamFinishTrigger>();
        if (controller == nullptr) return;
        if (options.winnerSide) controller->SetWinnerSide(*options.winnerSide);
        for (const eng::Ref<Gamer>& g : controller->looserTeam) losers.push_back(g);
        for (const eng::Ref<Gamer>& g : controller->winnerTeam) winners.push_back(g);
    }
    ~RopeRun() {
        subscriptions_.Clear();
        sdk::MediationSdk::Use(nullptr);
        eng::Resources::SetRoot(previousRoot_);
    }
    RopeRun(const RopeRun&) = delete;
    RopeRun& operator=(const RopeRun&) = delete;

    void StartPlay() {
        EventManager::Fire_onGameStart();
        started = eng::Time::time();
        world.Step();
    }
    bool Completed() const { return !records.completions.empty(); }
    bool TeamFailed() const { return !records.teamFailed.empty(); }
    double Since(double at) const { return at - started; }

    bool RunToFailure(double timeout = 60) {
        return world.RunUntil([&] { return TeamFailed(); }, timeout);
    }
    bool RunToCompletion(double timeout = 30) {
        return world.RunUntil([&] { return Completed(); }, timeout);
    }

    // The soldier's shot, as Player_Soldier makes it: the ray's record, the damage, then the bus.
    static void Shoot(IDamagable& target, eng::Collider* collider, const eng::Vec3& at) {
        AttackDef attack;
        attack.aimInfo.damagePos = at;
        attack.aimInfo.target = eng::Ref<IDamagable>(&target);
        attack.aimInfo.collider = collider;
        target.GetDamage(attack);
        EventManager::Fire_onAttack(attack);
    }
    void ShootRope() {
        eng::Collider* link = looserPart->linkColliders().front().get();
        Shoot(*looserPart, link, link->transform().position());
    }

    // A player who shoots well: the rope `delay` seconds after the losing team has gone over.
    bool PlayWell(double delay, double timeout) {
        if (!RunToFailure(timeout)) return false;
        world.RunFor(delay);
        if (!looserPart->isDestroyed) ShootRope();
        return RunToCompletion(timeout);
    }

    // How far the rope has moved along its parent's x axis.
    float RopeX() const { return controller->ropeT->localPosition().x; }

    static eng::Vec3 Hips(const Gamer& g) {
        return g.GetComponentInChildren<eng::Skeleton>(true)->bone(eng::Bone::Hips)->position();
    }
    // The bodies that carry the hands (each forearm's).
    static std::vector<eng::Rigidbody*> HandBodies(const Gamer& g) {
        const eng::Ragdoll* ragdoll = g.GetComponentInChildren<eng::Ragdoll>(true);
        return {ragdoll->body(eng::Bone::HandR), ragdoll->body(eng::Bone::HandL)};
    }
    // The hands' grips on the rope that hold a body now.
    static int Grips(const Gamer& g) {
        int n = 0;
        for (eng::Rigidbody* hand : HandBodies(g)) {
            const auto* grip = hand->GetComponent<eng::FixedJoint>();
            n += grip != nullptr && grip->connectedBody() != nullptr;
        }
        return n;
    }
    std::vector<Gamer*> Alive(const std::vector<eng::Ref<Gamer>>& team) const {
        std::vector<Gamer*> out;
        for (const eng::Ref<Gamer>& g : team) {
            if (g != nullptr && !g->isDeath()) out.push_back(g.get());
        }
        return out;
    }

    TestWorld world;
    sdk::RecordingMediationSdk sdk;
    RopeRecords records;
    RopeController* controller = nullptr;
    Rope_Looser* looserPart = nullptr;
    TeamFinishTrigger* edgeTrigger = nullptr;
    std::vector<eng::Ref<Gamer>> losers;
    std::vector<eng::Ref<Gamer>> winners;
    double started = 0;

private:
    void Listen() {
        RopeRecords* r = &records;
        auto& s = subscriptions_;
        s.Add(EventManager::onAgentBecomeTarget.Subscribe([r](Agent* a) {
            r->targets.push_back({a, eng::Time::time()});
        }));
        s.Add(EventManager::onGamerDeath.Subscribe([r](Gamer* g) { r->deaths.push_back({g, eng::Time::time()}); }));
        s.Add(EventManager::onRopeTeamFailed.Subscribe([r] { r->teamFailed.push_back(eng::Time::time()); }));
        s.Add(EventManager::onRopeDestroyed.Subscribe([r] { r->ropeDestroyed.push_back(eng::Time::time()); }));
        s.Add(EventManager::onTargetActive.Subscribe([r](bool on) { r->targetActive.push_back(on); }));
        s.Add(EventManager::onPlayerBecomeTarget.Subscribe([r] { ++r->playerTargeted; }));
        s.Add(EventManager::onPlayerDeath.Subscribe([r] { ++r->playerDeaths; }));
        s.Add(EventManager::onLevelCompleted.Subscribe([r](LevelCompleteInfo info) {
            r->completions.push_back(info);
            r->completionTimes.push_back(eng::Time::time());
        }));
    }

    std::filesystem::path previousRoot_;
    eng::Subscriptions subscriptions_;
};

}  // namespace vorn::test
