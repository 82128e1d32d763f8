/*
 * Simulates particles on the CPU, one step per Update. Simulate first ages and moves the living
 * particles, then walks the emission cycle and spawns what fell due, and last checks whether the
 * system has finished. Play, Stop, Clear and IsAlive reach the whole family through ForFamily,
 * while each system keeps its own particles, cycle clock and state. A one-shot cycle stays Playing
 * after emission ends, until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderList.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinimumCycle = 1e-3f;

// Ordering the ends first lets a range be written either way round.
float Draw(const FloatRange& r) { return Random::Float(std::min(r.min, r.max), std::max(r.min, r.max)); }

}  // namespace

void ParticleSystem::OnEnable() {
    RenderList<ParticleSystem>::Add(this, listSlot_);
    // Starts this system alone; those in the children start through their own OnEnable.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    RenderList<ParticleSystem>::Remove(listSlot_);
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
    actionPending_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Played, stopped and polled every frame, so the family is walked rather than listed.
template <class F> void ParticleSystem::ForFamily(bool withChildren, F&& fn) const {
    if (withChildren) {
        gameObject().ForEachComponentInChildren<ParticleSystem>(fn);
    } else {
        fn(const_cast<ParticleSystem&>(*this));
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& s) { s.StartCycle(); });
}

void ParticleSystem::StartCycle() {
    // Playing again restarts the cycle, so a muzzle flash bursts on every shot.
    state_ = State::Playing;
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    // Replaying a finished system cancels the stop action it was still waiting to run.
    actionPending_ = false;
}

void ParticleSystem::Stop(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& s) {
        if (s.state_ != State::Playing) return;
        s.state_ = State::Stopping;
        s.emitting_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForFamily(withChildren, [&](const ParticleSystem& s) { alive = alive || !s.particles_.empty() || s.IsEmitting(); });
    return alive;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    // Runs before emission, so new particles keep age 0 and their spawn position until the next
    // step.
    Advance(dt);
    if (state_ == State::Playing && emitting_) {
        // With a cycle of zero length, a looping system would take steps of 0 and never leave the
        // loop below.
        const float cycle = std::max(duration, kMinimumCycle);
        float remaining = dt;
        // A step is split where the cycle ends. Looping with duration 1, cycleTime_ 0.9 and dt
        // 0.3, it emits for 0.9 to 1.0, wraps, then emits for 0 to 0.2. A one-shot system stops at
        // the end and drops the rest.
        while (true) {
            const float step = std::min(remaining, cycle - cycleTime_);
            EmitDue(cycleTime_, cycleTime_ + step);
            cycleTime_ += step;
            remaining -= step;
            if (cycleTime_ >= cycle) {
                if (!looping) {
                    emitting_ = false;
                    break;
                }
                cycleTime_ = 0;
            }
            if (remaining <= 0) break;
        }
    }
    FinishIfDone();
}

void ParticleSystem::Advance(float dt) {
    const Vec3 gravity(0, -kGravity * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts on this step's move: from rest
        // with modifier 1 and dt 0.1, the speed becomes 0.981 and the drop 0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::EmitDue(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        // A burst at the cycle start fires on the first step after Play.
        if (b.time >= from && (b.time < to || (from == 0 && b.time == 0))) Emit(b.count);
    }
    // The fraction carries over between steps: at 10 per second and steps of 0.25, the first has
    // 2.5 due and emits 2, the next has 3.0 and emits 3.
    rateCarry_ += rateOverTime * (to - from);
    // The tolerance keeps float steps that sum to a whole cycle from losing the last particle.
    const int due = static_cast<int>(std::floor(rateCarry_ + 1e-4f));
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
}

Vec3 ParticleSystem::SpawnDirection(Vec3& offset) const {
    if (shape == ParticleShape::Sphere) {
        const Vec3 dir = Random::OnUnitSphere();
        // The offset lies along the direction of flight, so particles move straight out from the
        // centre.
        offset = dir * (radius * Random::Value());
        return dir;
    }
    // Uniform over the cone's solid angle, around +Z.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // Equal ranges of cosine cover equal areas of the sphere, so drawing the cosine evenly avoids
    // crowding at the axis. An angle of 0 fixes it at 1, straight along +Z; 180 covers every
    // direction.
    const float cosTheta = Random::Float(std::min(cosMax, 1.0f), 1.0f);
    // Rounding can push the difference just below zero, where the root would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = Random::Float(0, glm::two_pi<float>());
    const Vec2 disc = Random::InsideUnitCircle() * radius;
    offset = Vec3(disc, 0);
    return Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
}

void ParticleSystem::SpawnOne() {
    // At the limit the request is dropped, not postponed.
    if (particleCount() >= maxParticles) return;
    Vec3 offset;
    const Vec3 dir = SpawnDirection(offset);
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    Particle p;
    // Only position and rotation are applied, so the object's scale affects neither the shape nor
    // the speed.
    p.position = t.position() + rotation * offset;
    p.velocity = rotation * dir * Draw(startSpeed);
    // Kept above zero because SizeOf and ColorOf divide by it.
    p.lifetime = std::max(Draw(startLifetime), 1e-4f);
    p.startSize = Draw(startSize);
    p.startColor = startColor;
    particles_.push_back(p);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (sizeOverLifetime.keys().empty()) return p.startSize;
    return p.startSize * sizeOverLifetime.Evaluate(std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.startColor * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, t);
}

// Works in two stages. Once emission is over and the last particle is gone, the system becomes
// Stopped and notes whether an action is due. The action then waits, over later steps if need be,
// until no system in the family is alive, so disabling or destroying the object does not cut off a
// child's effect.
void ParticleSystem::FinishIfDone() {
    const bool running = state_ == State::Playing || state_ == State::Stopping;
    if (running && !emitting_ && particles_.empty()) {
        state_ = State::Stopped;
        actionPending_ = stopAction != ParticleStopAction::None;
    }
    if (actionPending_ && !IsAlive(true)) {
        // Cleared before the action runs, so it fires once per finished cycle.
        actionPending_ = false;
        RunStopAction();
    }
}

void ParticleSystem::RunStopAction() {
    if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
    if (stopAction == ParticleStopAction::Destroy) World::Current().Destroy(gameObject());
}

}  // namespace eng
