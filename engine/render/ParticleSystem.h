#pragma once
// CPU particles in world space: bursts and a continuous rate, emitted from a
// cone (along the object's +Z) or a sphere, falling with gravity, sized and
// tinted over their life. Play and Stop reach the systems in the children too;
// a finished system can destroy its object.
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

#include <vector>

namespace eng {

struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // a constant is a range of one value
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

enum class ParticleShape { Cone, Sphere };
enum class ParticleRenderMode { Billboard, Cube };
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 0.1f;
    Color startColor{1, 1, 1, 1};
};

class ParticleSystem final : public Component {
public:
    // Emission cycle.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
    int maxParticles = 500;
    float rateOverTime = 0;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // Each particle's start.
    FloatRange startLifetime{1};
    FloatRange startSpeed{5};
    FloatRange startSize{0.1f};
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times 9.81 m/s² downwards
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25;  // degrees from +Z
    float radius = 0.1f;
    // Over life (normalised age 0..1): size factor curve (empty: constant 1) and tint.
    AnimationCurve sizeOverLifetime;
    Color colorOverLifetimeStart{1, 1, 1, 1};
    Color colorOverLifetimeEnd{1, 1, 1, 1};
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;

    // Starts a fresh cycle (also of the systems in the children).
    void Play(bool withChildren = true);
    // Ends emission; live particles run out their life.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Emitting, or a one-shot cycle whose particles are still alive.
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    // Any particle alive here (or in the children).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Advances by `dt` seconds; Update calls it with the scaled frame time.
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Stopping };

    void Advance(float dt);
    void EmitDue(float from, float to);
    void SpawnOne();
    Vec3 SpawnDirection(Vec3& offset) const;
    void StartCycle();
    void FinishIfDone();
    void RunStopAction();
    // Calls `fn` for this system, or for every system in this object's active subtree.
    template <class F> void ForFamily(bool withChildren, F&& fn) const;

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    bool actionPending_ = false;  // finished, waiting for the children to finish too
    int listSlot_ = -1;
};

}  // namespace eng
