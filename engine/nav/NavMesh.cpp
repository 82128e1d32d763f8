/*
 * Holds a scene's walkable mesh, the crowd on it and the agents that belong to it. Binding to a
 * scene registers Step with the frame; Build gathers the source boxes, replaces mesh, query and
 * crowd, then puts the member agents back. Step lets agents react to outside moves, updates the
 * crowd, and has them copy the result to their transforms. The path and position queries first
 * snap their points to a polygon through FindNearest, since Detour works from polygon references.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavMeshSource.h"

#include <algorithm>
#include <cfloat>

namespace eng {
namespace {

// Size of the query's search node pool. A path search that uses it up ends with a partial path.
constexpr int kQueryNodes = 2048;
// Bounds the polygons of one path and also the corners CalculatePath can return.
constexpr int kMaxPathPolys = 256;
// How far from the mesh path ends may be and still snap onto it.
const Vec3 kPathSnapExtents{2.0f, 4.0f, 2.0f};

}  // namespace

NavMesh::NavMesh() = default;

// Agents may outlive the mesh, so each drops its pointer to it here. The frame system captures
// `this` and has to be removed as well, unless the world is already gone.
NavMesh::~NavMesh() {
    for (const Ref<NavMeshAgent>& ref : members_) {
        if (NavMeshAgent* agent = ref.get()) agent->Detach();
    }
    if (systemId_ != 0) {
        if (World* world = World::TryCurrent()) world->RemoveSystem(systemId_);
    }
}

NavMesh& NavMesh::Of(Scene& scene) {
    NavMesh& mesh = scene.Service<NavMesh>();
    mesh.Bind(scene);
    return mesh;
}

NavMesh& NavMesh::ForActiveScene() { return Of(World::Current().activeScene()); }

bool NavMesh::BuildForActiveScene() { return ForActiveScene().Build(); }

void NavMesh::Bind(Scene& scene) {
    // Of() calls this on every lookup; returning early keeps Step registered once per mesh.
    if (scene_ != nullptr) return;
    scene_ = &scene;
    systemId_ = World::Current().AddSystem(Stage::Animate, [this] { Step(Time::deltaTime()); }, SystemOrder::Animate::kNavCrowd);
}

bool NavMesh::Build() {
    if (scene_ == nullptr) {
        Log::Error("NavMesh::Build needs a scene; get the mesh with NavMesh::Of(scene)");
        return false;
    }
    // Set before the outcome is known, so a scene with nothing walkable is not rebuilt for each
    // agent that joins.
    attempted_ = true;
    std::vector<NavMeshBox> boxes;
    for (NavMeshSource* source : scene_->FindObjectsOfType<NavMeshSource>()) {
        if (!source->enabled()) continue;
        boxes.push_back({source->transform().localToWorldMatrix(), source->center, source->size, source->walkable});
    }
    // The crowd and queries point into the old mesh: drop them first.
    for (const Ref<NavMeshAgent>& ref : members_) {
        if (NavMeshAgent* agent = ref.get()) agent->ForgetCrowd();
    }
    crowd_.reset();
    mesh_.reset();
    polygons_ = 0;

    NavMeshBuilder::Result result = NavMeshBuilder::Build(boxes, settings);
    if (!result.mesh) {
        Log::Warning("Scene '{}' has no walkable mesh: {}", scene_->name(), result.error);
    } else {
        mesh_ = std::move(result.mesh);
        polygons_ = result.polygonCount;
        mesh_->query.reset(dtAllocNavMeshQuery());
        mesh_->query->init(&mesh_->mesh, kQueryNodes);
        crowd_ = std::make_unique<NavCrowd>(*mesh_, kMaxAgents, tuning);
    }
    for (const Ref<NavMeshAgent>& ref : members_) {
        // Runs after a failed build too: with no crowd, EnterCrowd just leaves the agent without a
        // slot.
        if (NavMeshAgent* agent = ref.get()) agent->EnterCrowd(agent->transform().position());
    }
    return mesh_ != nullptr;
}

void NavMesh::EnsureBuilt() {
    if (!attempted_) Build();
}

void NavMesh::Join(NavMeshAgent& agent) {
    EnsureBuilt();
    const Ref<NavMeshAgent> ref(&agent);
    if (std::find(members_.begin(), members_.end(), ref) == members_.end()) members_.push_back(ref);
    // EnterCrowd reaches the crowd through mesh_, so this must be set first.
    agent.mesh_ = this;
    agent.EnterCrowd(agent.transform().position());
}

void NavMesh::Leave(NavMeshAgent& agent) {
    // Must come before mesh_ is cleared, because the agent finds the crowd it leaves through that
    // pointer.
    agent.LeaveCrowd();
    agent.mesh_ = nullptr;
    const Ref<NavMeshAgent> ref(&agent);
    std::erase(members_, ref);
}

void NavMesh::Step(float deltaTime) {
    if (deltaTime <= 0) return;  // frozen time: nothing walks
    // The loops below dereference members without a check, so entries whose agent is gone are
    // dropped first.
    std::erase_if(members_, [](const Ref<NavMeshAgent>& ref) { return !ref; });
    for (const Ref<NavMeshAgent>& ref : members_) ref->BeforeStep();
    if (crowd_) crowd_->Update(deltaTime);
    for (const Ref<NavMeshAgent>& ref : members_) ref->AfterStep(deltaTime);
}

bool NavMesh::FindNearest(const Vec3& point, const Vec3& halfExtents, NavPolyRef& ref, Vec3& nearest) const {
    ref = 0;
    if (!mesh_ || !mesh_->query) return false;
    const dtStatus status = mesh_->query->findNearestPoly(&point.x, &halfExtents.x, &mesh_->filter, &ref, &nearest.x);
    // Detour also reports success when the search box holds no polygon; only a nonzero reference
    // means a point was found.
    return dtStatusSucceed(status) && ref != 0;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    dtPolyRef ref = 0;
    Vec3 nearest{0, 0, 0};
    if (maxDistance < 0 || !FindNearest(point, Vec3(maxDistance), ref, nearest)) return false;
    const float distance = glm::distance(point, nearest);
    // The search box is a cube, whose corners lie further away than maxDistance. With a limit of
    // 1, a point offset by (0.9, 0, 0.9) is inside the box but about 1.27 away, and is rejected
    // here.
    if (distance > maxDistance) return false;
    hit = {nearest, distance, true};
    return true;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start{0, 0, 0}, end{0, 0, 0};
    if (!FindNearest(from, kPathSnapExtents, startRef, start) || !FindNearest(to, kPathSnapExtents, endRef, end)) {
        return false;
    }
    const dtNavMeshQuery& query = *mesh_->query;
    std::vector<dtPolyRef> path(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, &start.x, &end.x, &mesh_->filter, path.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // A path is complete only if its last polygon is the one under the goal and Detour did not
    // flag the result as partial.
    const bool complete = path[static_cast<size_t>(count - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    Vec3 goal = end;
    // The goal moves to the closest point of the last polygon reached, so the straight path ends
    // within the polygons found.
    if (!complete) query.closestPointOnPoly(path[static_cast<size_t>(count - 1)], &end.x, &goal.x, nullptr);

    std::vector<float> points(kMaxPathPolys * 3);
    int pointCount = 0;
    query.findStraightPath(&start.x, &goal.x, path.data(), count, points.data(), nullptr, nullptr, &pointCount,
                           kMaxPathPolys);
    for (int i = 0; i < pointCount; ++i) {
        const size_t at = static_cast<size_t>(i) * 3;
        corners.emplace_back(points[at], points[at + 1], points[at + 2]);
    }
    return complete;
}

bool NavMesh::Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit) const {
    hit = {};
    dtPolyRef startRef = 0;
    Vec3 start{0, 0, 0};
    // A start off the mesh returns false with an empty hit; an unobstructed ray also returns
    // false, but with its end point and length filled in.
    if (!FindNearest(from, Vec3(0.5f, 2.0f, 0.5f), startRef, start)) return false;
    // Detour casts in the XZ plane, so the target's height is replaced by the start's. A reported
    // hit therefore has the start's height, not that of the surface there.
    const Vec3 end(to.x, start.y, to.z);
    float t = 0;
    Vec3 normal{0, 0, 0};
    std::vector<dtPolyRef> visited(kMaxPathPolys);
    int visitedCount = 0;
    mesh_->query->raycast(startRef, &start.x, &end.x, &mesh_->filter, &t, &normal.x, visited.data(), &visitedCount,
                          kMaxPathPolys);
    // Detour leaves t at FLT_MAX when no edge is met. Otherwise it is the fraction travelled: 0.3
    // of a 10-unit ray stops after 3 units.
    if (t == FLT_MAX) {
        hit = {end, glm::distance(start, end), false};
        return false;
    }
    hit.position = start + (end - start) * t;
    hit.distance = glm::distance(start, hit.position);
    hit.hit = true;
    return true;
}

}  // namespace eng
