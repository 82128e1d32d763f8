#include "content/scenes/dev/CrowdDirector.h"

#include "content/scenes/dev/CrowdCrosshair.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace vorn {
namespace {

constexpr float kArrival = 0.8f;           // metres: close enough to pick the next point
constexpr float kMinLeg = 3, kMaxLeg = 8;  // seconds before a held-up runner picks again
constexpr float kShotSpeed = 4;            // m/s the hit bone takes from the bullet
constexpr float kMinDeathsPerSecond = 0.5f;
constexpr float kDeathsPerRunnerSecond = 0.01f;  // a hundredth of the crowd each second
constexpr int kDeadShareDivisor = 10;            // at most a tenth lies dead

float FlatDistance(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(eng::Vec3(a.x - b.x, 0, a.z - b.z)); }

}  // namespace

void CrowdDirector::AddRunner(eng::Humanoid& humanoid, eng::NavMeshAgent& agent, int plot) {
    Runner runner;
    runner.plot = plot;
    runner.humanoid = &humanoid;
    runner.agent = &agent;
    runner.body = &humanoid.transform();
    runners_.push_back(runner);
}

void CrowdDirector::SetCrosshair(CrowdCrosshair* crosshair) { crosshair_ = crosshair; }

// Deaths go on while fewer than a tenth lie dead, so the cap is the tenth rounded up: truncated, a crowd of 57
// would stop at 5 (8.8 %) and one of 456 at 45 (9.9 %), and the small crowd, whose corpses are a share of its size
// too, would lose deaths to the cap that the large one keeps.
int CrowdDirector::deadLimit() const {
    return std::max(1, (runnerCount() + kDeadShareDivisor - 1) / kDeadShareDivisor);
}

float CrowdDirector::deathsPerSecond() const {
    return std::max(kMinDeathsPerSecond, kDeathsPerRunnerSecond * static_cast<float>(runnerCount()));
}

void CrowdDirector::Start() {
    const double now = eng::Time::time();
    for (Runner& runner : runners_) PickDestination(runner, now);
}

void CrowdDirector::Update() {
    const double now = eng::Time::time();
    for (Runner& runner : runners_) {
        if (runner.diedAt < 0) {
            Steer(runner, now);
        } else if (now - runner.diedAt >= kCorpseSeconds) {
            Revive(runner, now);
        }
    }
    KillSome(eng::Time::deltaTime(), now);
}

void CrowdDirector::Steer(Runner& runner, double now) {
    if (!runner.humanoid) return;
    if (now >= runner.repickAt || FlatDistance(runner.body->position(), runner.target) < kArrival) {
        PickDestination(runner, now);
    }
}

void CrowdDirector::PickDestination(Runner& runner, double now) {
    eng::NavMeshAgent* agent = runner.agent.get();
    if (agent == nullptr) return;
    runner.target = field_.RandomPoint(runner.plot);
    // An agent not on the mesh yet tries again next frame.
    if (!agent->SetDestination(runner.target)) return;
    runner.repickAt = now + eng::Random::Float(kMinLeg, kMaxLeg);
    ++destinations_;
}

void CrowdDirector::KillSome(float deltaTime, double now) {
    if (dead_ >= deadLimit()) {
        deathDebt_ = 0;  // no backlog of deaths builds up while the field is full
        return;
    }
    deathDebt_ += deltaTime * deathsPerSecond();
    while (deathDebt_ >= 1 && dead_ < deadLimit()) {
        deathDebt_ -= 1;
        Runner* victim = Victim();
        if (victim == nullptr) return;
        Kill(*victim, now);
    }
}

// A random living runner. The crosshair's ray is the per-step load only: letting it pick victims would pile
// corpses along its sweep in a big crowd and not in a small one, so the cost would grow with the crowd's size for
// a reason that is the scene's, not the systems'.
CrowdDirector::Runner* CrowdDirector::Victim() {
    if (livingCount() <= 0) return nullptr;
    // The crowd is mostly alive, so few draws.
    for (int tries = 0; tries < 64; ++tries) {
        Runner& runner = runners_[static_cast<size_t>(eng::Random::Int(0, runnerCount() - 1))];
        if (runner.diedAt < 0 && runner.humanoid) return &runner;
    }
    return nullptr;
}

void CrowdDirector::Kill(Runner& runner, double now) {
    eng::Humanoid* h = runner.humanoid.get();
    eng::NavMeshAgent* agent = runner.agent.get();
    if (h == nullptr || h->ragdoll() == nullptr) return;
    eng::Ragdoll& ragdoll = *h->ragdoll();
    const eng::Vec3 running = agent != nullptr ? agent->velocity() : eng::Vec3(0);
    // Disabled, the agent leaves the crowd and no longer moves the body.
    if (agent != nullptr) agent->SetEnabled(false);
    ragdoll.ActivateRagdoll();
    ragdoll.SetVelocity(running);
    eng::Collider* aimed = crosshair_ ? crosshair_->target() : nullptr;
    eng::Rigidbody* hit = aimed != nullptr && aimed->GetComponentInParent<eng::Humanoid>() == h
                              ? aimed->attachedRigidbody()
                              : ragdoll.body(eng::Bone::Chest);
    const eng::Vec3 shot = crosshair_ ? crosshair_->aimDirection() : eng::Vec3(0, 0, 1);
    if (hit != nullptr) hit->AddForce(shot * kShotSpeed, eng::ForceMode::VelocityChange);
    runner.diedAt = now;
    ++dead_;
    ++deaths_;
}

void CrowdDirector::Revive(Runner& runner, double now) {
    eng::Humanoid* h = runner.humanoid.get();
    if (h == nullptr) return;
    if (h->ragdoll() != nullptr) h->ragdoll()->ActivateRagdoll(false);
    h->transform().SetPosition(field_.RandomFreePoint(runner.plot));
    if (eng::Animator* animator = h->animator()) animator->Play("Run");
    if (eng::NavMeshAgent* agent = runner.agent.get()) agent->SetEnabled(true);
    runner.diedAt = -1;
    --dead_;
    ++revivals_;
    PickDestination(runner, now);
}

}  // namespace vorn
