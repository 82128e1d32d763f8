// One crowd update for the runner counts the levels use, on a 40 x 60 m field
// with a few obstacles, every agent walking between random points (or, in
// "Standing", stopped). "Detailed" is Detour's stock steering quality, for comparison.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The position is the box's centre. The ground, 1 high at y -0.5, has its top at y 0, and the
// obstacles, 2 high at y 1, stand exactly on it.
void Box(const eng::Vec3& position, const eng::Vec3& size, bool walkable) {
    eng::GameObject* go = eng::GameObject::Create(walkable ? "Ground" : "Obstacle");
    go->transform().SetPosition(position);
    go->AddComponent<eng::NavMeshSource>()->Set(eng::Vec3(0), size, walkable);
}

void MakeField() {
    Box({0, -0.5f, 0}, {40, 1, 60}, true);
    Box({-8, 1, -10}, {3, 2, 3}, false);
    Box({8, 1, -10}, {3, 2, 3}, false);
    Box({0, 1, 5}, {12, 2, 1}, false);
    Box({-10, 1, 18}, {2, 2, 6}, false);
    Box({12, 1, 20}, {4, 2, 4}, false);
}

// Stays one metre inside the field, whose edges lie at x ±20 and z ±30.
eng::Vec3 RandomPoint() { return {eng::Random::Float(-19, 19), 0, eng::Random::Float(-29, 29)}; }

void Retarget(std::vector<eng::NavMeshAgent*>& agents) {
    for (eng::NavMeshAgent* agent : agents) {
        // An agent still waiting for a path is left alone; asking again each frame would keep
        // replacing its request.
        if (agent->pathPending()) continue;
        if (!agent->hasPath() || agent->remainingDistance() < 0.5f) agent->SetDestination(RandomPoint());
    }
}

void RunCrowd(benchmark::State& state, const eng::NavCrowd::Tuning& tuning, bool standing = false) {
    vorn::test::TestWorld world;
    MakeField();
    eng::NavMesh& mesh = eng::NavMesh::ForActiveScene();
    // The sources and the tuning must be in place before Build, and the agents join only once
    // there is a mesh to stand on.
    mesh.tuning = tuning;
    mesh.Build();
    std::vector<eng::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        eng::GameObject* go = eng::GameObject::Create("Runner");
        go->transform().SetPosition(RandomPoint());
        auto* agent = go->AddComponent<eng::NavMeshAgent>();
        agent->SetSpeed(eng::Random::Float(2.5f, 5.0f));
        agents.push_back(agent);
    }
    // 120 steps of 1/60 s are two simulated seconds. The mesh is stepped directly, so no other
    // engine system runs along with it.
    for (int i = 0; i < 120; ++i) {  // spread out and get going
        Retarget(agents);
        mesh.Step(kFrame);
    }
    if (standing) {
        for (eng::NavMeshAgent* agent : agents) agent->SetIsStopped(true);
        for (int i = 0; i < 120; ++i) mesh.Step(kFrame);  // braked to a stand
    }
    for (auto _ : state) {
        // Retargeting is inside the timing, so the cost of new path requests counts as part of a
        // walking crowd's update. A standing crowd skips it.
        if (!standing) Retarget(agents);
        mesh.Step(kFrame);
    }
    // Compare this with the benchmark's argument: a lower number means the figure covers fewer
    // runners than were spawned.
    state.counters["onMesh"] = mesh.crowdAgentCount();
    state.counters["polys"] = mesh.polygonCount();
}

void BM_CrowdUpdate(benchmark::State& state) { RunCrowd(state, eng::NavCrowd::Tuning{}); }
BENCHMARK(BM_CrowdUpdate)->Arg(57)->Arg(228)->Arg(456)->Unit(benchmark::kMicrosecond);

// Red light: every runner stopped, destinations kept.
void BM_CrowdUpdateStanding(benchmark::State& state) { RunCrowd(state, eng::NavCrowd::Tuning{}, true); }
BENCHMARK(BM_CrowdUpdateStanding)->Arg(456)->Unit(benchmark::kMicrosecond);

// Only these six fields are changed; the rest keep the defaults that BM_CrowdUpdate uses, so the
// two differ by steering quality alone.
void BM_CrowdUpdateDetailed(benchmark::State& state) {
    eng::NavCrowd::Tuning detailed;
    detailed.avoidanceDivs = 7;
    detailed.avoidanceRings = 2;
    detailed.avoidanceDepth = 5;
    detailed.collisionRangeInRadii = 12;
    detailed.optimizeTopology = true;
    detailed.separationWeight = 2;
    RunCrowd(state, detailed);
}
BENCHMARK(BM_CrowdUpdateDetailed)->Arg(456)->Unit(benchmark::kMicrosecond);

void BM_BuildField(benchmark::State& state) {
    vorn::test::TestWorld world;
    MakeField();
    eng::NavMesh& mesh = eng::NavMesh::ForActiveScene();
    // The sources are made once, outside the loop, so each iteration rebuilds the mesh from the
    // same six boxes.
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build());
}
BENCHMARK(BM_BuildField)->Unit(benchmark::kMillisecond);

}  // namespace
