/*
 * Translates the engine's agent settings into Detour's and manages the agent slots of one Detour
 * crowd. The constructor fixes the tuning, so parameters sent later by SetParams are scaled by the
 * same factors as those given to Add. The index Add returns is the handle for the calls that
 * follow, and a count of occupied slots lets an empty crowd skip its update.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavCrowdImpl.h"
#include "engine/nav/NavMeshImpl.h"

#include <stdexcept>
#include <type_traits>

namespace eng {

static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "NavPolyRef must be Detour's polygon reference");

namespace {

dtCrowdAgentParams ToDetour(const NavCrowd::Tuning& tuning, const NavCrowd::AgentParams& params) {
    dtCrowdAgentParams p{};
    p.radius = params.radius;
    p.height = params.height;
    p.maxAcceleration = params.maxAcceleration;
    p.maxSpeed = params.maxSpeed;
    // Both ranges scale with the agent: radius 0.35 with the default 4 radii looks 1.4 units
    // around it.
    p.collisionQueryRange = params.radius * tuning.collisionRangeInRadii;
    p.pathOptimizationRange = params.radius * tuning.pathOptimizationInRadii;
    p.separationWeight = tuning.separationWeight;
    unsigned char flags = 0;
    if (tuning.anticipateTurns) flags |= DT_CROWD_ANTICIPATE_TURNS;
    if (tuning.optimizeVisibility) flags |= DT_CROWD_OPTIMIZE_VIS;
    if (tuning.optimizeTopology) flags |= DT_CROWD_OPTIMIZE_TOPO;
    // The weight alone does nothing: Detour applies separation only when this flag is set.
    if (tuning.separationWeight > 0) flags |= DT_CROWD_SEPARATION;
    if (params.avoid) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.updateFlags = flags;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

NavCrowd::NavCrowd(NavMeshImpl& mesh, int maxAgents, const Tuning& tuning)
    : impl_(std::make_unique<NavCrowdImpl>()), tuning_(tuning), capacity_(maxAgents) {
    dtCrowd& crowd = impl_->crowd;
    // Detour takes the largest agent radius and makes grid cells three times as wide, so a cell
    // size of 3 is passed as radius 1.
    if (!crowd.init(maxAgents, tuning.neighbourCellSize / 3.0f, &mesh.mesh)) {
        throw std::runtime_error("crowd init failed");
    }
    // Starts from Detour's own values so that fields not set here keep their defaults. Slot 0 is
    // the one ToDetour selects for every agent.
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    // Setting the lowest bit rounds an even count up to the next odd one: 4 becomes 5, 5 stays 5.
    avoidance.adaptiveDivs = static_cast<unsigned char>(tuning.avoidanceDivs | 1);
    avoidance.adaptiveRings = static_cast<unsigned char>(tuning.avoidanceRings);
    avoidance.adaptiveDepth = static_cast<unsigned char>(tuning.avoidanceDepth);
    crowd.setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const Vec3& position, const AgentParams& params) {
    const dtCrowdAgentParams p = ToDetour(tuning_, params);
    const int index = impl_->crowd.addAgent(&position.x, &p);
    if (index >= 0) ++active_;
    return index;
}

void NavCrowd::Remove(int index) {
    // The active check keeps a repeated removal of the same slot from lowering the count twice.
    if (index < 0 || !impl_->crowd.getAgent(index)->active) return;
    impl_->crowd.removeAgent(index);
    --active_;
}

void NavCrowd::SetParams(int index, const AgentParams& params) {
    const dtCrowdAgentParams p = ToDetour(tuning_, params);
    impl_->crowd.updateAgentParameters(index, &p);
}

bool NavCrowd::RequestMove(int index, NavPolyRef polyRef, const Vec3& target) {
    return impl_->crowd.requestMoveTarget(index, polyRef, &target.x);
}

void NavCrowd::ResetMove(int index) { impl_->crowd.resetMoveTarget(index); }

void NavCrowd::Update(float deltaTime) {
    if (active_ > 0 && deltaTime > 0) impl_->crowd.update(deltaTime, nullptr);
}

}  // namespace eng
