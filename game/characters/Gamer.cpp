/*
 * Moves a contestant through a level by pairing a nav-mesh destination with an animation, mostly
 * in routines that wait a random moment first. The light, timer and phase events drive it until it
 * becomes a target or finishes; both paths drop those subscriptions through RemoveEvents, so the
 * light no longer commands it. A target may then flee between random points until it dies or is
 * stopped. Death, entered through the base class, stops the routines and hands the nav agent's
 * velocity to the ragdoll. One random factor, proLevel_, scales the animation and running speeds
 * and the waits of the light cycle.
 */
#include "game/characters/Gamer.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Outline.h"
#include "game/core/AnimParameters.h"
#include "game/core/DVR.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"

#include <limits>
#include <string>

namespace vorn {
namespace {

constexpr float kFade = 0.2f;
constexpr float kStopFade = 0.1f;
constexpr float kMinRunDelay = 0.1f, kMaxRunDelay = 1;
constexpr float kMaxStopDelay = 0.1f;
constexpr float kMinRelaxDelay = 0.4f, kMaxRelaxDelay = 0.8f;
constexpr float kMaxCrouchDelay = 1;
const eng::Color kTargetColor{1, 0, 0, Gamer::kTargetAlpha};
const eng::Color kSafeColor{0, 1, 0, Gamer::kTargetAlpha};

}  // namespace

eng::Static<eng::Vec3> Gamer::DollPos;

eng::NavMeshAgent* Gamer::navAgent() const { return navAgent_.get(); }
eng::Outline* Gamer::outline() const { return outline_.get(); }

void Gamer::Awake() {
    ChooseLook();
    outline_ = GetComponentInChildren<eng::Outline>(true);
    if (eng::Outline* o = outline_.get()) o->SetEnabled(false);
    ID = eng::Random::Int(0, kMaxID);
    // The tracksuit shows the number the messages use.
    if (eng::CharacterMesh* mesh = GetComponentInChildren<eng::CharacterMesh>(true); mesh && mesh->look().number >= 0) {
        eng::Mannequin look = mesh->look();
        look.number = ID;
        mesh->SetLook(look);
    }
    // Grouped apart from onJumpScene so that RemoveEvents can drop them together while the gamer
    // lives on.
    lightCycle_.Add(EventManager::onLightStateChanged.Subscribe(this, &Gamer::OnLightStateChanged));
    lightCycle_.Add(EventManager::onRedLightPrepare.Subscribe(this, &Gamer::OnRedLightPrepare));
    lightCycle_.Add(EventManager::onAgentDeath.Subscribe(this, &Gamer::OnAgentDeath));
    lightCycle_.Add(EventManager::onTimerEnd.Subscribe(this, &Gamer::OnTimerEnd));
    lightCycle_.Add(EventManager::onGamePhaseChanged.Subscribe(this, &Gamer::OnGamePhaseChanged));
    lightCycle_.Add(EventManager::onMarbleGameStart.Subscribe(this, &Gamer::OnMarbleGameStart));
    Keep(EventManager::onJumpScene.Subscribe(this, &Gamer::OnJumpScene));
    // Must come before the lines below: it finds the animator and scales its speed, which
    // SetSpeed(proLevel_) then replaces.
    Agent::Awake();
    navAgent_ = GetComponent<eng::NavMeshAgent>();
    proLevel_ = eng::Random::Float(kMinProLevel, kMaxProLevel);
    if (eng::Animator* a = animator()) a->SetSpeed(proLevel_);
    if (eng::NavMeshAgent* nav = navAgent()) nav->SetSpeed(nav->speed() * proLevel_);
    SetVariation(2);
}

// The kept model is mainChar or, with the iOS variants, iosChar. If it is unset nothing is
// touched; if both fields name one object it is not destroyed.
void Gamer::ChooseLook() {
    eng::GameObject* keep = GameSettings::UseIOSVariants() ? iosChar.get() : mainChar.get();
    eng::GameObject* drop = GameSettings::UseIOSVariants() ? mainChar.get() : iosChar.get();
    if (keep == nullptr) return;  // one look serves both
    keep->SetActive(true);
    if (drop != nullptr && drop != keep) {
        drop->SetActive(false);
        eng::Destroy(drop);
    }
}

// A contestant removed mid-scene must not be called again; the kept onJumpScene ends by itself.
void Gamer::OnDestroy() { RemoveEvents(); }

void Gamer::RemoveEvents() { lightCycle_.Clear(); }

void Gamer::CrossFade(std::string_view state, float seconds) {
    if (eng::Animator* a = animator()) a->CrossFade(state, seconds);
}

// Callers set this before their CrossFade, so the state being entered starts with the new pick. An
// argument of 2 gives 0, 1 or 2.
void Gamer::SetVariation(int maxInclusive) {
    if (eng::Animator* a = animator()) {
        a->SetFloat(AnimParameters::variation, static_cast<float>(eng::Random::Int(0, maxInclusive)));
    }
}

void Gamer::SetOutline(const eng::Color& color) {
    eng::Outline* o = outline();
    if (o == nullptr) return;
    o->SetEnabled(true);
    o->SetOutlineColor(color);
    o->SetOutlineWidth(kOutlineWidth);
}

// Red light, green light.

void Gamer::OnGamePhaseChanged(int phase) { gamePhase_ = phase; }

void Gamer::OnLightStateChanged(LightState lightState) {
    if (isDeath()) return;
    if (lightState == LightState::Green) {
        StopRoutine(stopRoutine_);
        runRoutine_ = StartRoutine(RunningRoutine());
    } else if (failPhase == gamePhase_) {
        // Reached on a change to a state other than green, and only in the phase that equals
        // failPhase; in other phases the change is ignored.
        BecomeTarget();
    }
}

void Gamer::OnRedLightPrepare() {
    // A run still waiting, up to 1 s divided by proLevel_, would otherwise start after the halt.
    StopRoutine(runRoutine_);
    stopRoutine_ = StartRoutine(StoppingRoutine());
}

eng::Routine Gamer::RunningRoutine() {
    // With proLevel_ at 1.25, a drawn delay of 0.5 s becomes 0.4 s.
    co_await eng::Seconds(eng::Random::Float(kMinRunDelay, kMaxRunDelay) / proLevel_);
    if (eng::NavMeshAgent* nav = navAgent()) {
        nav->SetIsStopped(false);
        // With DollPos at (0, 0, 50) a gamer at x = 3 heads for x = 3 and a z between 49 and 50,
        // so it keeps its own lane.
        const eng::Vec3 ahead(transform().position().x, 0, eng::Random::Float(-1, 0));
        nav->SetDestination(DollPos.get() + ahead);
    }
    CrossFade(AnimParameters::Run, kFade / proLevel_);
}

eng::Routine Gamer::StoppingRoutine() {
    co_await eng::Seconds(eng::Random::Float(0, kMaxStopDelay) / proLevel_);
    if (eng::NavMeshAgent* nav = navAgent()) nav->SetIsStopped(true);
    SetVariation(2);
    CrossFade(AnimParameters::Stop, kStopFade / proLevel_);
}

void Gamer::OnTimerEnd(Team team) {
    if (team != Team::Gamer || isCompleted || isDeath()) return;
    BecomeTarget();
    // Two of the three possible values flee, so about a third of the gamers do not.
    if (eng::Random::Int(0, 2) != 0) RunAway();
}

void Gamer::OnAgentDeath(Agent*) {}

// Targets.

void Gamer::BecomeTarget() {
    if (isDeath()) return;
    // Set before the events go out, so listeners that read the flag find it true.
    isTarget = true;
    SetOutline(kTargetColor);
    RemoveEvents();
    EventManager::Fire_onAgentBecomeTarget(this);
    EventManager::Fire_onGamerBecomeTarget(this);
}

void Gamer::UnTarget() {
    isTarget = false;
    SetOutline(kSafeColor);
}

void Gamer::RunAway() {
    if (!DVR::PLAYERS_RUN()) return;
    // A stop still waiting would freeze the runner on its way.
    StopRoutine(stopRoutine_);
    StopRoutine(runRoutine_);
    StopRoutine(runAwayRoutine_);
    runAwayRoutine_ = StartRoutine(RunAwayRoutine());
}

// Draws a point in a square around the world origin and notes when, so RunAwayRoutine can tell
// when to draw again even if the point is never reached.
void Gamer::PickRunAwayDestination() {
    runAwayPickedAt_ = eng::Time::time();
    runAwayInterval_ = eng::Random::Float(kMinReplanSeconds, kMaxReplanSeconds);
    const float x = eng::Random::Float(-kRunAwayExtent, kRunAwayExtent);
    const float z = eng::Random::Float(-kRunAwayExtent, kRunAwayExtent);
    runAwayDestination_ = eng::Vec3(x, 0, z);
    if (eng::NavMeshAgent* nav = navAgent()) {
        nav->SetIsStopped(false);
        nav->SetDestination(runAwayDestination_);
    }
}

eng::Routine Gamer::RunAwayRoutine() {
    stop_ = false;
    PickRunAwayDestination();
    CrossFade(AnimParameters::Run, kFade / proLevel_);
    while (true) {
        co_await eng::NextFrame();
        if (isDeath() || stop_) co_return;
        if (eng::Time::time() - runAwayPickedAt_ > runAwayInterval_) PickRunAwayDestination();
        // Squared lengths are compared, which saves the root, so the constant is a squared
        // distance too.
        if (eng::Vector::SqrMagnitude(transform().position() - runAwayDestination_) < kArrivedSqrDistance) {
            runAwayPickedAt_ = -std::numeric_limits<double>::infinity();  // a new pick on the next frame
        }
    }
}

void Gamer::Stop() {
    Agent::Stop();
    // Set ahead of the early return, so the run-away loop ends even when the nav agent cannot be
    // used.
    stop_ = true;
    eng::NavMeshAgent* nav = navAgent();
    if (nav == nullptr || !nav->isActiveAndEnabled() || !nav->isOnNavMesh()) return;
    nav->SetIsStopped(true);
    nav->SetSpeed(0);
    nav->SetAngularSpeed(0);
    nav->SetDestination(transform().position());
}

// The finish line.

void Gamer::OnGreenLine() {
    if (isDeath() || isTarget || isCompleted) return;
    isCompleted = true;
    CrossFade(AnimParameters::Jump, kFade);
    StartRoutine(RelaxRoutine());
    EventManager::Fire_onGamerWin(this);
    RemoveEvents();
}

eng::Routine Gamer::RelaxRoutine() {
    // The nav agent is left running through the jump for 0.4 to 0.8 s before it is halted.
    co_await eng::Seconds(eng::Random::Float(kMinRelaxDelay, kMaxRelaxDelay));
    if (eng::NavMeshAgent* nav = navAgent(); nav != nullptr && nav->isActiveAndEnabled()) nav->SetIsStopped(true);
    CrossFade(eng::Random::Int(0, 2) == 0 ? AnimParameters::Dance : AnimParameters::Idle, kFade);
}

// Death.

void Gamer::OnDeath() {
    // A routine left waiting could still move or animate the dead gamer.
    StopAllRoutines();
    if (eng::NavMeshAgent* nav = navAgent(); nav != nullptr && nav->isActiveAndEnabled()) {
        // Read before the agent is stopped and disabled, while it still holds the running speed;
        // Agent::Die passes it to the ragdoll afterwards.
        deathVelocity = nav->velocity();
        nav->SetIsStopped(true);
        // Out of the crowd, so the living no longer steer around the spot and the body is free to fall.
        nav->SetEnabled(false);
    }
    if (eng::Outline* o = outline()) o->SetEnabled(false);
    EventManager::Fire_onGamerDeath(this);
    EventManager::Fire_onAgentDeath(this);
    if (isTarget) {
        EventManager::Fire_onInfoText("Player " + std::to_string(ID) + " Eliminated");
    } else {
        // A gamer that dies without being a target raises this event, whatever the cause of death.
        EventManager::Fire_onPlayerBecomeTarget();
    }
}

// Other levels.

void Gamer::OnMarbleGameStart() { StartRoutine(CrouchRoutine()); }

eng::Routine Gamer::CrouchRoutine() {
    co_await eng::Seconds(eng::Random::Float(0, 1));
    CrossFade(AnimParameters::Crouch, kFade);
}

void Gamer::PlayMarbleAnim() {
    SetVariation(1);
    CrossFade(AnimParameters::PlayMarble, kFade);
}

void Gamer::OnJumpScene() {
    if (eng::NavMeshAgent* nav = navAgent()) nav->SetEnabled(false);
}

void Gamer::RunToPos(const eng::Vec3& pos, float lag) {
    if (eng::NavMeshAgent* nav = navAgent()) nav->SetDestination(pos);
    StartRoutine(RunToPosRoutine(pos, lag));
}

// Takes pos by value: the routine outlives the call that starts it, and a reference could dangle
// during the wait.
eng::Routine Gamer::RunToPosRoutine(eng::Vec3 pos, float lag) {
    co_await eng::Seconds(lag);
    if (eng::NavMeshAgent* nav = navAgent()) nav->SetDestination(pos);
    CrossFade(AnimParameters::Run, kFade);
}

void Gamer::Happy() {
    // Five variants, 0 to 4, where the other calls ask for two or three.
    SetVariation(4);
    CrossFade(AnimParameters::Dance, kFade);
}

void Gamer::Cry() { CrossFade(AnimParameters::Cry, kFade); }
void Gamer::Sad() { CrossFade(AnimParameters::Sad, kFade); }
void Gamer::Idle() { CrossFade(AnimParameters::Idle, kFade); }

}  // namespace vorn
