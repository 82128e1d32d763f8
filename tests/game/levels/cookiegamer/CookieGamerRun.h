#pragma once
// The sugar cookie carved as a contestant, as the game builds it (the build list's scene: the shell, the
// controller, the room with its map variants, the player, the hand, the joystick, the camera), in the headless
// world with a recording mediation SDK and the bus events the level's rules touch recorded with their game time.
// A run may build the room with one map variant only (the same builder). The needle is moved as a hand would
// move it (the joystick's deflection) or put straight onto a point, to touch exactly the sensors a case names.
#include "content/prefabs/AllPrefabs.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/cookiegamer/CookieGamerScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/characters/VornSoldier.h"
#include "game/combat/scopes/EasyJoystick.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SceneIndex.h"
#include "game/levels/cookiegamer/Cookie.h"
#include "game/levels/cookiegamer/CookieCenter.h"
#include "game/levels/cookiegamer/CookieGameHand.h"
#include "game/levels/cookiegamer/CookiePiece.h"
#include "game/levels/cookiegamer/DetectCookieCollision.h"
#include "game/levels/cookiegamer/DetectMiddleCookieCollision.h"
#include "game/levels/cookiegamer/GameManager_Sugar_AsGamer.h"
#include "game/levels/cookiegamer/Player_Gamer_Sugar.h"
#include "sdk/mediation/RecordingMediationSdk.h"
#include "sdk/remote/RemoteConfigService.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace vorn::test {

struct CookieGamerRecords {
    struct Tick {
        Team team;
        int value;
        double at;
    };
    std::vector<Tick> ticks;
    std::vector<double> gameStarts;
    std::vector<Team> timerEnds;
    std::vector<double> timerEndTimes;
    std::vector<CookiePiece*> finished;  // CookiePiece::Finished, in order
    std::vector<double> finishedTimes;
    std::vector<Agent*> aims;     // onAgentAim
    std::vector<Agent*> targets;  // onAgentBecomeTarget
    std::vector<double> playerBecameTarget;
    int playerDeaths = 0;
    std::vector<LevelCompleteInfo> completions;
    std::vector<double> completionTimes;
    Team timerTeam = Team::Gamer;

    // Room for a whole level, so recording never allocates in a frame.
    void Reserve() {
        ticks.reserve(64);
        for (auto* list : {&gameStarts, &timerEndTimes, &finishedTimes, &playerBecameTarget, &completionTimes}) {
            list->reserve(64);
        }
        timerEnds.reserve(64);
        finished.reserve(64);
        aims.reserve(64);
        targets.reserve(64);
        completions.reserve(8);
    }
};

class CookieGamerRun {
public:
    struct Options {
        uint32_t seed = 1;
        // The room's map variants: -1 for the scene as the game builds it, else that variant alone.
        int mapVariant = -1;
        std::vector<sdk::RemoteConfigService::Override> remote;
        // Show the iOS variants (GameSettings' test switch).
        bool iosTest = false;
    };

    CookieGamerRun() : CookieGamerRun(Options{}) {}
    explicit CookieGamerRun(const Options& options) : world(options.seed), previousRoot_(eng::Resources::Root()) {
        eng::Resources::SetRoot(std::filesystem::path(VORN_CONTENT_DIR) / "data");
        sdk::RemoteConfigService::SetOverrides(options.remote);
        sdk::MediationSdk::Use(&sdk);
        GameSettings::SetIsIOSTest(options.iosTest);
        AllPrefabs::Register();
        BuildList::Register();
        if (options.mapVariant >= 0) {
            CookieGamerRoomOptions room;
            room.mapVariant = options.mapVariant;
            eng::SceneManager::Register(static_cast<int>(CookieGamerScene::kIndex),
                                        SceneIndexName(CookieGamerScene::kIndex),
                                        [room](eng::Scene& scene) { CookieGamerScene::BuildWith(scene, room); });
        }
        world.world().LoadScene(static_cast<int>(CookieGamerScene::kIndex));
        Listen();
        world.Step();  // the scene begins
        eng::Scene& scene = eng::SceneManager::GetActiveScene();
        controller = scene.FindObjectOfType<GameManager_Sugar_AsGamer>();
        player = controller != nullptr ? controller->player.get() : nullptr;
        hand = player != nullptr ? player->hand.get() : nullptr;
        for (VornSoldier* g : scene.FindObjectsOfType<VornSoldier>()) guards.emplace_back(g);
    }
    ~CookieGamerRun() {
        subscriptions_.Clear();
        sdk::MediationSdk::Use(nullptr);
        BuildList::Register();  // the game's own scene again
        eng::Resources::SetRoot(previousRoot_);
    }
    CookieGamerRun(const CookieGamerRun&) = delete;
    CookieGamerRun& operator=(const CookieGamerRun&) = delete;

    Cookie* cookie() const { return controller->cookie.get(); }
    CookieCenter* centre() const { return cookie()->cookieCenter.get(); }
    CookiePiece* piece(int i) const { return cookie()->cookiePieces.at(static_cast<size_t>(i)).get(); }
    int pieceCount() const { return static_cast<int>(cookie()->cookiePieces.size()); }
    // The points along a piece's edge, in the order they lie, shown or not.
    std::vector<DetectCookieCollision*> PointsOf(int i) const {
        return piece(i)->gameObject().GetComponentsInChildren<DetectCookieCollision>(true);
    }
    eng::Vec3 handPosition() const { return hand->transform().position(); }
    eng::Vec3 handStart() const { return player->handReferencePosition->position(); }

    void Step() { world.Step(); }
    void StepBy(float seconds) { world.world().Frame(seconds); }
    void RunFor(double seconds) { world.RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& done, double timeout) { return world.RunUntil(done, timeout); }
    // Until the needle is the player's: the camera has moved in and the player's time runs.
    bool RunUntilReady(double timeout = 5) {
        const bool ready = RunUntil([&] { return controller->isReady(); }, timeout);
        started = eng::Time::time();
        return ready;
    }
    // Plays as a steady hand would: the stick toward each dot of the outline in turn, round the shape from the
    // one nearest the needle, slowing onto each. True when the level completed within `timeout`.
    bool TraceOutline(double timeout) {
        PlanTrace();
        const double until = eng::Time::time() + timeout;
        while (!Completed() && eng::Time::time() < until) TraceStep();
        return Completed();
    }
    // The dots in the order TraceStep takes them.
    void PlanTrace() {
        trace_.clear();
        for (int i = 0; i < pieceCount(); ++i) {
            for (DetectCookieCollision* p : PointsOf(i)) trace_.push_back(p);
        }
        const eng::Vec3 middle = cookie()->transform().position();
        const auto angle = [&](const DetectCookieCollision* d) {
            const eng::Vec3 v = d->transform().position() - middle;
            return std::atan2(v.z, v.x);
        };
        std::sort(trace_.begin(), trace_.end(), [&](auto* a, auto* b) { return angle(a) < angle(b); });
        const auto nearest = std::min_element(trace_.begin(), trace_.end(), [&](auto* a, auto* b) {
            return glm::distance(a->transform().position(), handPosition()) <
                   glm::distance(b->transform().position(), handPosition());
        });
        std::rotate(trace_.begin(), nearest, trace_.end());
        traceNext_ = 0;
    }
    // One frame of tracing: the stick toward the next dot still there, then the frame.
    void TraceStep() {
        while (traceNext_ < trace_.size() &&
               (trace_[traceNext_]->touchedAlready || trace_[traceNext_]->parentCookiePiece->IsFinished())) {
            ++traceNext_;
        }
        if (traceNext_ < trace_.size() && hand->gameObject().activeInHierarchy()) {
            const eng::Vec3 to = trace_[traceNext_]->transform().position() - handPosition();
            const float d = glm::length(eng::Vec2(to.x, to.z));
            const float speed = std::clamp(d / kSlowDistance, kMinDeflection, 1.0f);
            Steer(d > 0 ? eng::Vec2(to.x, to.z) / d * speed : eng::Vec2(0.0f));
        }
        Step();
    }
    static constexpr float kSlowDistance = 0.02f;
    static constexpr float kMinDeflection = 0.4f;
    bool Completed() const { return !records.completions.empty(); }

    // The needle straight onto `point` (at the working height), held there until a physics step has felt it.
    void PutNeedleAt(const eng::Vec3& point) {
        hand->transform().SetPosition(point);
        StepUntilPhysics();
    }
    void LiftNeedleOff() { PutNeedleAt(handStart()); }
    void Touch(const DetectCookieCollision& point) { PutNeedleAt(point.transform().position()); }
    // Frames until a physics step has run after the call.
    void StepUntilPhysics() {
        // A step is owed every 0.02 s of game time: two frames of 1/60 s always hold one.
        Step();
        Step();
    }
    // The stick as a thumb would hold it (each component in -1..1); zero lets go.
    void Steer(eng::Vec2 stick) {
        if (stick == eng::Vec2(0.0f)) {
            player->joystick()->onPointerUp.Invoke(eng::Vec2(0.0f));
        } else {
            player->joystick()->onDeltaJoystick.Invoke(stick);
        }
    }

    TestWorld world;
    sdk::RecordingMediationSdk sdk;
    CookieGamerRecords records;
    GameManager_Sugar_AsGamer* controller = nullptr;
    Player_Gamer_Sugar* player = nullptr;
    CookieGameHand* hand = nullptr;
    std::vector<eng::Ref<VornSoldier>> guards;
    double started = 0;  // game time carving began

private:
    std::vector<DetectCookieCollision*> trace_;
    size_t traceNext_ = 0;

    void Listen() {
        records.Reserve();
        CookieGamerRecords* r = &records;
        auto keep = [this](eng::Subscription s) { subscriptions_.Add(std::move(s)); };
        keep(EventManager::onTimerTypeChange.Subscribe([r](Team t) { r->timerTeam = t; }));
        keep(EventManager::onTimerTick.Subscribe([r](int v) {
            r->ticks.push_back({r->timerTeam, v, eng::Time::time()});
        }));
        keep(EventManager::onGameStart.Subscribe([r] { r->gameStarts.push_back(eng::Time::time()); }));
        keep(EventManager::onTimerEnd.Subscribe([r](Team t) {
            r->timerEnds.push_back(t);
            r->timerEndTimes.push_back(eng::Time::time());
        }));
        keep(CookiePiece::Finished.Subscribe([r](CookiePiece* p) {
            r->finished.push_back(p);
            r->finishedTimes.push_back(eng::Time::time());
        }));
        keep(EventManager::onAgentAim.Subscribe([r](Agent* a) { r->aims.push_back(a); }));
        keep(EventManager::onAgentBecomeTarget.Subscribe([r](Agent* a) { r->targets.push_back(a); }));
        keep(EventManager::onPlayerBecomeTarget.Subscribe([r] { r->playerBecameTarget.push_back(eng::Time::time()); }));
        keep(EventManager::onPlayerDeath.Subscribe([r] { ++r->playerDeaths; }));
        keep(EventManager::onLevelCompleted.Subscribe([r](LevelCompleteInfo info) {
            r->completions.push_back(info);
            r->completionTimes.push_back(eng::Time::time());
        }));
    }

    std::filesystem::path previousRoot_;
    eng::Subscriptions subscriptions_;
};

}  // namespace vorn::test
