#pragma once
// The guards' shots at whoever the doll caught, each 1 to 3 s after its catch. They live on a component of their
// own beside the level controller: the level's end stops every routine of the controller, and a player who was
// caught and then crossed the line is still shot (the success first, the failure when the shot lands).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>

namespace vorn {

class Agent;

class CatchShots : public eng::Component {
public:
    // Told after each shot lands, with the agent shot.
    using Landed = std::function<void(Agent*)>;

    // Shoots `agent` (Agent::GetKilled) after `delaySeconds`, then calls `landed`. An agent gone meanwhile is not
    // shot and nothing is called.
    void Shoot(Agent* agent, float delaySeconds, Landed landed);
    // Shots waiting to land.
    int pending() const { return pending_; }

private:
    eng::Routine ShotRoutine(eng::Ref<Agent> agent, float delaySeconds, Landed landed);

    int pending_ = 0;
};

}  // namespace vorn
