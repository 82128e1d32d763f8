/*
 * Runs the green and red rounds as one looping routine and announces each step through global
 * events. Contestants reported as targets go on a catch list and get a laser that follows them;
 * death takes them off, and the loop holds at red until the list is empty. The contestants' timer
 * running out stops only the loop, while level completion stops the laser routines too. Either one
 * keeps a new loop from starting.
 */
#include "game/levels/redlight/Doll.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"

#include <algorithm>

namespace vorn {

eng::Static<eng::Vec3> Doll::Pos;

void Doll::Awake() {
    Pos = transform().position();
    Gamer::DollPos = Pos.get();
    Keep(EventManager::onGamerBecomeTarget.Subscribe(this, &Doll::OnGamerBecomeTarget));
    Keep(EventManager::onGamerDeath.Subscribe(this, &Doll::OnGamerDeath));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &Doll::OnLevelCompleted));
    Keep(EventManager::onTimerEnd.Subscribe(this, &Doll::OnTimerEnd));
    Keep(EventManager::onGameStart.Subscribe(this, &Doll::OnGameStart));
    if (eng::AudioSource* fx = fxSource.get()) fx->SetClip(mechanicSound);
}

int Doll::laserCount() const {
    return static_cast<int>(std::count_if(lasers_.begin(), lasers_.end(), [](const auto& l) { return l != nullptr; }));
}

void Doll::OnGameStart() {
    if (cycle_ || cycleStopped_ || levelCompleted_) return;  // one cycle per level
    cycle_ = StartRoutine(TimerCR());
}

void Doll::OnTimerEnd(Team team) {
    if (team != Team::Gamer) return;
    StopRoutine(cycle_);
    cycleStopped_ = true;
}

// The level flag matters beyond the loop: StartLaser checks it, so a contestant caught after
// completion is still listed but gets no laser.
void Doll::OnLevelCompleted(LevelCompleteInfo) {
    levelCompleted_ = true;
    cycleStopped_ = true;
    StopAllRoutines();
}

void Doll::OnGamerBecomeTarget(Gamer* gamer) {
    if (gamer == nullptr) return;
    catchList_.emplace_back(gamer);
    // Fires only as the list goes from none to one; a second catch makes the size 2 and sends
    // nothing.
    if (catchList_.size() == 1) EventManager::Fire_onTargetActive(true);
    StartLaser(*gamer);
}

void Doll::OnGamerDeath(Gamer* gamer) {
    RemoveFromCatchList(gamer);
    if (catchList_.empty()) EventManager::Fire_onTargetActive(false);
}

// Entries whose gamer no longer exists go too; left in, they would keep the list from emptying and
// the loop waiting at red.
void Doll::RemoveFromCatchList(const Gamer* gamer) {
    std::erase_if(catchList_, [gamer](const eng::Ref<Gamer>& g) { return g == nullptr || g.get() == gamer; });
}

// Lasers.

void Doll::StartLaser(Gamer& gamer) {
    if (laserPrefab.empty() || !eng::Prefabs::Has(laserPrefab) || levelCompleted_) return;
    eng::GameObject* parent = laserParent.get();
    eng::GameObject* line = eng::Instantiate(laserPrefab, parent != nullptr ? &parent->transform() : nullptr);
    if (line == nullptr) return;
    eng::LineRenderer* renderer = line->GetComponentInChildren<eng::LineRenderer>(true);
    if (renderer == nullptr) {
        eng::Destroy(line);
        return;
    }
    renderer->SetPositionCount(2);
    std::erase_if(lasers_, [](const eng::Ref<eng::GameObject>& l) { return l == nullptr; });
    lasers_.emplace_back(line);
    eng::Transform* eye = &transform();
    // Random::Int can return its upper bound, hence the minus one: two eyes give index 0 or 1.
    if (!eyes.empty()) eye = eyes[static_cast<size_t>(eng::Random::Int(0, static_cast<int>(eyes.size()) - 1))].get();
    StartRoutine(LaserRoutine(&gamer, renderer, eye != nullptr ? eye : &transform()));
}

eng::Routine Doll::LaserRoutine(eng::Ref<Gamer> gamer, eng::Ref<eng::LineRenderer> line,
                                eng::Ref<eng::Transform> eye) {
    // All three references are tested again after each frame's wait, since any of them may be
    // destroyed in between.
    while (gamer != nullptr && !gamer->isDeath() && line != nullptr && eye != nullptr) {
        line->SetPosition(0, eye->position());
        line->SetPosition(1, gamer->GetAimPos());
        co_await eng::NextFrame();
    }
    RemoveFromCatchList(gamer.get());
    if (line != nullptr) eng::Destroy(&line->gameObject());
}

// The light cycle.

void Doll::BeginCycle() {
    phase_ = 0;
    EventManager::Fire_onGamePhaseChanged(phase_);
}

void Doll::SetWarning(bool shown) {
    if (eng::GameObject* fx = warningFX.get()) fx->SetActive(shown);
}

void Doll::PlayMechanicSound() {
    if (eng::AudioSource* fx = fxSource.get()) {
        fx->SetClip(mechanicSound);
        fx->Play();
    }
}

void Doll::NextPhase() {
    // The factor goes 1, 1.08, 1.1664 and so on; the tenth step would give about 2.16 and is
    // clamped to 2. The plain green thus shrinks from 4 s to 2 s.
    phaseFactor_ = eng::Mathf::Clamp(phaseFactor_ * kPhaseGrowth, kMinPhaseFactor, kMaxPhaseFactor);
    ++phase_;
    EventManager::Fire_onGamePhaseChanged(phase_);
}

bool Doll::AdvanceTurn(float& elapsed, float turnTime, bool& prepared) {
    elapsed += eng::Time::deltaTime();
    bool preparedNow = false;
    // With a 4 s turn this comes true once elapsed passes 3.7. A long frame that jumps past the
    // end leaves a negative remainder, so the preparation still goes out before red.
    if (!prepared && turnTime - elapsed < kPrepareSeconds) {
        prepared = preparedNow = true;
        EventManager::Fire_onRedLightPrepare();
    }
    EventManager::Fire_onDollTurnPointChanged(turnTime > 0 ? elapsed / turnTime : 1.0f);
    return preparedNow;
}

eng::Routine Doll::TimerCR() {
    co_await eng::Seconds(kStartSeconds);
    BeginCycle();
    co_await eng::Seconds(1);
    while (true) {
        EventManager::Fire_onBeforeGreenLight();
        co_await eng::Seconds(kBeforeGreenSeconds);

        EventManager::Fire_onLightStateChanged(LightState::Green);
        SetWarning(false);
        PlayMechanicSound();
        const float turnTime = kGreenSeconds / phaseFactor_;
        float elapsed = 0;
        bool prepared = false;
        while (elapsed < turnTime) {
            co_await eng::NextFrame();
            if (AdvanceTurn(elapsed, turnTime, prepared)) PlayMechanicSound();
        }

        EventManager::Fire_onLightStateChanged(LightState::Red);
        SetWarning(true);
        // Gives catches time to reach the list; tested at once, a still empty list would let the
        // wait below pass straight through.
        co_await eng::Seconds(kRedSettleSeconds);
        co_await eng::Until([this] { return CatchListEmpty(); });
        co_await eng::Seconds(kClearedSeconds);
        // The factor is raised here, before the next green works out its turnTime. Once the field
        // is clear, the warning stays on for another 1.5 + 1 + 0.5 = 3 s.
        NextPhase();
        co_await eng::Seconds(1);
    }
}

}  // namespace vorn
