#include "game/levels/redlight/CatchShots.h"

#include "game/characters/Agent.h"

namespace vorn {

void CatchShots::Shoot(Agent* agent, float delaySeconds, Landed landed) {
    if (agent == nullptr) return;
    StartRoutine(ShotRoutine(eng::Ref<Agent>(agent), delaySeconds, std::move(landed)));
}

eng::Routine CatchShots::ShotRoutine(eng::Ref<Agent> agent, float delaySeconds, Landed landed) {
    ++pending_;
    co_await eng::Seconds(delaySeconds);
    --pending_;
    Agent* target = agent.get();
    if (target == nullptr) co_return;
    // A second shot at a body that is already down only pushes it (Agent::GetDamage).
    target->GetKilled();
    if (landed) landed(target);
}

}  // namespace vorn
