#pragma once
// One Detour crowd: agent slots, steering and local avoidance for every agent
// of a scene, stepped once per frame. The tuning trades avoidance quality for
// time; crowds of several hundred runners must fit in a fraction of a frame.
#include "engine/math/Types.h"

#include <cstdint>
#include <memory>

namespace eng {

struct NavCrowdImpl;  // the Detour crowd (NavCrowdImpl.h, private to engine/nav)
struct NavMeshImpl;

// A polygon of the walkable mesh, as Detour numbers it (NavCrowd.cpp checks the type).
using NavPolyRef = std::uint32_t;

class NavCrowd {
public:
    // Defaults measured with the crowd benchmark (bench/nav): 456 runners take
    // under a third of the time of Detour's stock settings. Agents look 4 radii
    // around them, steer with 5 velocity samples (the desired velocity and
    // quarter turns from it), skip the per-frame visibility shortcut (the
    // field's polygons are large, so string-pulled corners are already near
    // straight) and push apart by collision only.
    struct Tuning {
        // Adaptive velocity sampling: (divs * rings + 1) * depth samples per moving agent.
        // Keep divs odd: Detour leaves part of its sample pattern uninitialised for an
        // even count (valgrind shows it), which made seeded runs differ.
        int avoidanceDivs = 5;
        int avoidanceRings = 1;
        int avoidanceDepth = 1;
        float collisionRangeInRadii = 4.0f;  // how far an agent looks for neighbours and walls
        float pathOptimizationInRadii = 30.0f;
        bool anticipateTurns = true;
        bool optimizeVisibility = false;  // shortcut the corridor to corners the agent can see past
        bool optimizeTopology = false;    // re-plan the corridor locally now and then
        float separationWeight = 0.0f;    // 0 = off
        // Side of a cell of the grid that finds neighbours (Detour makes it three
        // times the largest agent radius it is told of).
        float neighbourCellSize = 3.0f;
    };

    // What one agent asks of the crowd.
    struct AgentParams {
        float radius = 0.35f;
        float height = 1.8f;
        float maxSpeed = 3.5f;
        float maxAcceleration = 8.0f;
        bool avoid = true;  // idle agents skip velocity sampling; others still steer around them
    };

    NavCrowd(NavMeshImpl& mesh, int maxAgents, const Tuning& tuning);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A slot index, or -1 when the crowd is full.
    int Add(const Vec3& position, const AgentParams& params);
    void Remove(int index);
    void SetParams(int index, const AgentParams& params);
    bool RequestMove(int index, NavPolyRef polyRef, const Vec3& target);
    void ResetMove(int index);
    void Update(float deltaTime);

    int activeCount() const { return active_; }
    int capacity() const { return capacity_; }
    const Tuning& tuning() const { return tuning_; }
    // The Detour crowd, for engine/nav's sources (NavCrowdImpl.h).
    NavCrowdImpl& impl() { return *impl_; }

private:
    std::unique_ptr<NavCrowdImpl> impl_;
    Tuning tuning_;
    int capacity_;
    int active_ = 0;
};

}  // namespace eng
