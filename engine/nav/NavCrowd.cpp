/*
 * Keeps one dtCrowd and translates the engine's agent settings into Detour's. Add and SetParams
 * both go through ToDetour, where the crowd-wide tuning is merged with one agent's values. Add and
 * Remove keep a count of occupied slots beside Detour's own state, and Update reads it to skip the
 * step for an empty crowd.
 */
#include "engine/nav/NavCrowd.h"

#include <stdexcept>

namespace eng {

NavCrowd::NavCrowd(dtNavMesh& mesh, int maxAgents, const Tuning& tuning)
    : crowd_(dtAllocCrowd()), tuning_(tuning), capacity_(maxAgents) {
    if (!crowd_ || !crowd_->init(maxAgents, tuning.neighbourCellSize / 3.0f, &mesh)) {
        throw std::runtime_error("crowd init failed");
    }
    // Starts from Detour's own values so that the fields not set below stay valid. The result goes
    // back to entry 0, the one ToDetour selects for its agents.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    // Setting the lowest bit rounds an even count up: 4 becomes 5, while 5 stays 5.
    avoidance.adaptiveDivs = static_cast<unsigned char>(tuning.avoidanceDivs | 1);
    avoidance.adaptiveRings = static_cast<unsigned char>(tuning.avoidanceRings);
    avoidance.adaptiveDepth = static_cast<unsigned char>(tuning.avoidanceDepth);
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

dtCrowdAgentParams NavCrowd::ToDetour(const AgentParams& params) const {
    dtCrowdAgentParams p{};
    p.radius = params.radius;
    p.height = params.height;
    p.maxAcceleration = params.maxAcceleration;
    p.maxSpeed = params.maxSpeed;
    // Ranges scale with the body: with the default tuning, a radius of 0.35 looks 1.4 around
    // itself.
    p.collisionQueryRange = params.radius * tuning_.collisionRangeInRadii;
    p.pathOptimizationRange = params.radius * tuning_.pathOptimizationInRadii;
    p.separationWeight = tuning_.separationWeight;
    unsigned char flags = 0;
    if (tuning_.anticipateTurns) flags |= DT_CROWD_ANTICIPATE_TURNS;
    if (tuning_.optimizeVisibility) flags |= DT_CROWD_OPTIMIZE_VIS;
    if (tuning_.optimizeTopology) flags |= DT_CROWD_OPTIMIZE_TOPO;
    if (tuning_.separationWeight > 0) flags |= DT_CROWD_SEPARATION;
    if (params.avoid) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.updateFlags = flags;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

int NavCrowd::Add(const Vec3& position, const AgentParams& params) {
    const dtCrowdAgentParams p = ToDetour(params);
    const int index = crowd_->addAgent(&position.x, &p);
    if (index >= 0) ++active_;
    return index;
}

void NavCrowd::Remove(int index) {
    // The active test makes a second Remove of the same slot do nothing, so active_ is not
    // decremented twice.
    if (index < 0 || !crowd_->getAgent(index)->active) return;
    crowd_->removeAgent(index);
    --active_;
}

void NavCrowd::SetParams(int index, const AgentParams& params) {
    const dtCrowdAgentParams p = ToDetour(params);
    crowd_->updateAgentParameters(index, &p);
}

bool NavCrowd::RequestMove(int index, dtPolyRef polyRef, const Vec3& target) {
    return crowd_->requestMoveTarget(index, polyRef, &target.x);
}

void NavCrowd::ResetMove(int index) { crowd_->resetMoveTarget(index); }

void NavCrowd::Update(float deltaTime) {
    if (active_ > 0 && deltaTime > 0) crowd_->update(deltaTime, nullptr);
}

const dtCrowdAgent& NavCrowd::agent(int index) const { return *crowd_->getAgent(index); }

}  // namespace eng
