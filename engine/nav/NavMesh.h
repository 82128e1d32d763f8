#pragma once
// The walkable mesh of one scene and the crowd its agents walk in: a scene
// service (NavMesh::Of(scene)), destroyed with its scene.
//
// The mesh is built from the scene's NavMeshSource boxes by Build(): a scene
// builder calls it once its geometry is placed (BuildForActiveScene), or the
// first agent that needs it builds it. Changing the boxes later needs another
// Build(); agents already walking keep their destinations across it.
//
// Frame: the crowd steps once per frame with the scaled delta, as an engine
// system in Stage::Animate at SystemOrder::Animate::kNavCrowd. That is after
// every Update and routine of the frame, where the game sets destinations, and
// before the animators and LateUpdate, which then see this frame's positions.
#include "engine/core/Ref.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"

#include <memory>
#include <vector>

namespace eng {

class NavMeshAgent;
class Scene;

struct NavMeshHit {
    Vec3 position{0, 0, 0};
    float distance = 0;
    bool hit = false;
};

class NavMesh {
public:
    // One crowd holds every agent of a scene; the biggest levels have a few hundred.
    static constexpr int kMaxAgents = 2048;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The scene's navigation; hooks its crowd into the frame on first use.
    static NavMesh& Of(Scene& scene);
    static NavMesh& ForActiveScene();
    static bool BuildForActiveScene();

    NavMeshBuildSettings settings;  // read by Build
    NavCrowd::Tuning tuning;        // read by Build, which makes the crowd

    // (Re)builds from the scene's enabled sources; false when nothing is walkable.
    bool Build();
    // Builds once, the first time something needs the mesh.
    void EnsureBuilt();
    bool isBuilt() const { return attempted_; }
    bool hasMesh() const { return mesh_ != nullptr; }
    int polygonCount() const { return polygons_; }

    // The closest point of the mesh within `maxDistance` of `point`.
    bool SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) const;
    // Path corners from `from` to `to` (both snapped to the mesh); false when
    // there is no path or it stops short of `to` (`corners` then ends where it could get).
    bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
    // Walks the mesh surface from `from` toward `to`; true when an edge of the
    // mesh stops it first (`hit` is where).
    bool Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit) const;

    // One crowd update; the frame calls it, benchmarks and tools may too.
    void Step(float deltaTime);
    int crowdAgentCount() const { return crowd_ ? crowd_->activeCount() : 0; }

private:
    friend class NavMeshAgent;

    void Bind(Scene& scene);
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    bool FindNearest(const Vec3& point, const Vec3& halfExtents, NavPolyRef& ref, Vec3& nearest) const;
    NavCrowd* crowd() { return crowd_.get(); }

    Scene* scene_ = nullptr;
    int systemId_ = 0;
    bool attempted_ = false;
    int polygons_ = 0;
    NavMeshPtr mesh_;  // with its query
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Ref<NavMeshAgent>> members_;  // enabled agents, on the mesh or not
};

}  // namespace eng
