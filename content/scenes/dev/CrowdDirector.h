#pragma once
// Runs the crowd: sends every living contestant to a new random point of its
// plot when it arrives (or after a while, if it is held up), and kills a few
// every second, each pushed along the crosshair's shot. A corpse lies for a
// while and then gets up somewhere else on its plot, so the living count stays
// near the crowd's size: deaths come at max(0.5, N / 100) a second and pause
// while a tenth of the crowd lies dead.
#include "content/scenes/dev/CrowdField.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

namespace eng {
class Humanoid;
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace vorn {

class CrowdCrosshair;

class CrowdDirector final : public eng::Component {
public:
    static constexpr float kCorpseSeconds = 8;

    // The runner keeps to `plot` of the field.
    void AddRunner(eng::Humanoid& humanoid, eng::NavMeshAgent& agent, int plot);
    void SetCrosshair(CrowdCrosshair* crosshair);
    // Where runners run to and get up again.
    void SetField(const CrowdField& field) { field_ = field; }

    int runnerCount() const { return static_cast<int>(runners_.size()); }
    int deadCount() const { return dead_; }
    int livingCount() const { return runnerCount() - dead_; }
    // The most that lie dead at once: deaths pause while a tenth of the crowd (or one runner) lies dead.
    int deadLimit() const;
    float deathsPerSecond() const;
    int64_t deaths() const { return deaths_; }
    int64_t revivals() const { return revivals_; }
    int64_t destinations() const { return destinations_; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Runner {
        eng::Ref<eng::Humanoid> humanoid;
        eng::Ref<eng::NavMeshAgent> agent;
        // The humanoid's transform, valid while the humanoid is: read every frame without going through its object.
        eng::Transform* body = nullptr;
        eng::Vec3 target{0};
        int plot = 0;
        double repickAt = 0;
        double diedAt = -1;  // negative while alive
    };

    void Steer(Runner& runner, double now);
    void PickDestination(Runner& runner, double now);
    void KillSome(float deltaTime, double now);
    Runner* Victim();
    void Kill(Runner& runner, double now);
    void Revive(Runner& runner, double now);

    std::vector<Runner> runners_;
    CrowdField field_;
    eng::Ref<CrowdCrosshair> crosshair_;
    float deathDebt_ = 0;
    int dead_ = 0;
    int64_t deaths_ = 0, revivals_ = 0, destinations_ = 0;
};

}  // namespace vorn
