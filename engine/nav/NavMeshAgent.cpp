/*
 * Drives a transform from a slot in the scene's crowd. Setters store their value and push it to
 * the slot if there is one; entering the crowd sends the stored values again, so they survive time
 * off the mesh. Around each crowd update, BeforeStep gives the agent a new slot if something else
 * moved it, and AfterStep tests for arrival, brakes, parks and writes the pose. A slot index of -1
 * means off the mesh, and the transform's version number tells the agent's own writes from those
 * of others.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavCrowdImpl.h"
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// An agent this close to its destination has arrived even with no stopping distance.
constexpr float kArrivalDistance = 0.05f;
// Below this horizontal speed a stopped agent counts as standing.
constexpr float kParkSpeedSq = 1e-4f;
// Below this horizontal speed the agent keeps its facing.
constexpr float kTurnMinSpeedSq = 0.01f;
// How far a destination may lie from the mesh and still be reached (its closest mesh point).
const Vec3 kDestinationExtents{10.0f, 5.0f, 10.0f};

Vec3 ToVec3(const float* v) { return Vec3(v[0], v[1], v[2]); }

// How far from the agent's position the mesh may be for it to stand on it.
Vec3 PlacementExtents(float radius, float height) {
    // Radius 0.35 searches 0.7 sideways; radius 0.2 would give 0.4 and gets the 0.5 minimum.
    const float horizontal = std::max(radius * 2.0f, 0.5f);
    return Vec3(horizontal, height, horizontal);
}

// Detour spreads path searches over several updates, so a request passes through these states
// before its target becomes valid.
bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The agent's slot in the crowd, or null while it is off the mesh.
const dtCrowdAgent* CrowdAgent(NavCrowd* crowd, int index) {
    return (crowd != nullptr && index >= 0) ? &crowd->impl().agent(index) : nullptr;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (mesh_ != nullptr) mesh_->Leave(*this);
}

void NavMeshAgent::SetSpeed(float metresPerSecond) {
    speed_ = std::max(0.0f, metresPerSecond);
    // An agent parked at speed 0 has lost its crowd target, so the target has to be requested
    // again before it can walk.
    if (speed_ > 0) Unpark();
    PushParams();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = std::max(0.0f, degreesPerSecond); }

void NavMeshAgent::SetAcceleration(float metresPerSecondSquared) {
    acceleration_ = std::max(0.0f, metresPerSecondSquared);
    PushParams();
}

void NavMeshAgent::SetStoppingDistance(float metres) { stoppingDistance_ = std::max(0.0f, metres); }

void NavMeshAgent::SetRadius(float metres) {
    radius_ = std::max(0.01f, metres);
    PushParams();
}

void NavMeshAgent::SetHeight(float metres) {
    height_ = std::max(0.01f, metres);
    PushParams();
}

void NavMeshAgent::OnEnable() { EnsureJoined(); }

void NavMeshAgent::OnDisable() {
    if (mesh_ != nullptr) mesh_->Leave(*this);
}

// Lets game code that runs before this agent's OnEnable (e.g. a sibling's
// Awake) already use it.
void NavMeshAgent::EnsureJoined() {
    if (mesh_ == nullptr && alive() && isActiveAndEnabled()) NavMesh::Of(gameObject().scene()).Join(*this);
}

// Called while the mesh is being destroyed and its member list is being walked. It only forgets
// the pointers: calling Leave here would erase from that list during the loop.
void NavMeshAgent::Detach() {
    index_ = -1;
    mesh_ = nullptr;
}

NavCrowd* NavMeshAgent::crowd() const { return mesh_ != nullptr ? mesh_->crowd() : nullptr; }

NavCrowd::AgentParams NavMeshAgent::Params() const {
    NavCrowd::AgentParams p;
    p.radius = radius_;
    p.height = height_;
    // An infinite brakeLimit_ means no braking, which leaves speed_ as the cap.
    p.maxSpeed = isStopped_ ? 0.0f : std::min(speed_, brakeLimit_);
    p.maxAcceleration = acceleration_;
    p.avoid = !isStopped_ && speed_ > 0 && hasDestination_ && !arrived_;
    return p;
}

void NavMeshAgent::PushParams() {
    if (NavCrowd* c = crowd(); c != nullptr && index_ >= 0) {
        const NavCrowd::AgentParams p = Params();
        c->SetParams(index_, p);
        // Remembered so that Brake can tell whether the cap has changed.
        pushedMaxSpeed_ = p.maxSpeed;
    }
}

void NavMeshAgent::EnterCrowd(const Vec3& position) {
    index_ = -1;
    // Recorded even if no slot is found below, so BeforeStep tries again only after the transform
    // changes, not every frame.
    writtenVersion_ = transform().version();
    NavCrowd* c = crowd();
    if (c == nullptr) return;
    NavPolyRef ref = 0;
    Vec3 onMesh{0, 0, 0};
    if (!mesh_->FindNearest(position, PlacementExtents(radius_, height_), ref, onMesh)) return;
    index_ = c->Add(onMesh, Params());
    if (index_ < 0) {
        Log::Warning("The crowd is full ({} agents); '{}' stays off the mesh", c->capacity(), gameObject().name());
        return;
    }
    transform().SetPosition(onMesh);
    written_ = onMesh;
    // Read after the agent's own SetPosition, which would otherwise look like an outside move at
    // the next step.
    writtenVersion_ = transform().version();
    yawKnown_ = false;
    parked_ = false;
    // A new slot knows no target, so an unfinished walk is requested again. An agent that had
    // arrived stays where it is.
    if (hasDestination_ && !arrived_) RequestTarget();
}

void NavMeshAgent::LeaveCrowd() {
    if (NavCrowd* c = crowd(); c != nullptr && index_ >= 0) c->Remove(index_);
    // The destination flags are left alone, which lets a later EnterCrowd resume the walk.
    index_ = -1;
}

// Needs a crowd and a valid slot. The stored destination is snapped anew each time, because
// polygon references from before a rebuild do not belong to the new mesh.
bool NavMeshAgent::RequestTarget() {
    NavPolyRef ref = 0;
    Vec3 target{0, 0, 0};
    if (!mesh_->FindNearest(destination_, kDestinationExtents, ref, target)) return false;
    return crowd()->RequestMove(index_, ref, target);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    EnsureJoined();
    if (!isOnNavMesh()) return false;
    NavPolyRef ref = 0;
    Vec3 onMesh{0, 0, 0};
    if (!mesh_->FindNearest(target, kDestinationExtents, ref, onMesh)) return false;
    if (!crowd()->RequestMove(index_, ref, onMesh)) return false;
    // Stored only once the crowd has accepted the request, so a failed call keeps the previous
    // destination. The unsnapped point is kept, so that a rebuilt mesh can bring the agent closer
    // to it.
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    parked_ = false;
    // Turns avoidance back on, which Params switches off for an agent without a destination or one
    // that has arrived.
    PushParams();
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (isStopped_ == stopped) return;
    isStopped_ = stopped;
    // Stopping keeps the target while the agent slows down; Park drops it once the agent stands,
    // and only then is there something to undo here.
    if (!stopped) Unpark();
    PushParams();
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    parked_ = false;
    if (NavCrowd* c = crowd(); c != nullptr && index_ >= 0) c->ResetMove(index_);
    PushParams();
}

bool NavMeshAgent::Warp(const Vec3& position) {
    EnsureJoined();
    if (mesh_ == nullptr) return false;
    NavPolyRef ref = 0;
    Vec3 onMesh{0, 0, 0};
    // Checked before the slot is given up, so a warp to a place without mesh leaves the agent
    // walking as before.
    if (crowd() == nullptr || !mesh_->FindNearest(position, PlacementExtents(radius_, height_), ref, onMesh)) {
        return false;
    }
    LeaveCrowd();
    EnterCrowd(onMesh);
    return index_ >= 0;
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* a = CrowdAgent(crowd(), index_);
    // Holding a slot is not enough: Detour uses other states for an agent that has lost the mesh
    // or is crossing an off-mesh link.
    return a != nullptr && a->state == DT_CROWDAGENT_STATE_WALKING;
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* a = CrowdAgent(crowd(), index_);
    return a != nullptr ? ToVec3(a->vel) : Vec3(0);
}

float NavMeshAgent::remainingDistance() const {
    const dtCrowdAgent* a = CrowdAgent(crowd(), index_);
    if (a == nullptr || !hasDestination_) return 0;
    // Parking dropped the crowd's target, so the distance saved at that moment is reported.
    if (parked_) return parkedRemaining_;
    const Vec3 position = ToVec3(a->npos);
    if (arrived_) return glm::distance(position, ToVec3(a->corridor.getTarget()));
    // Infinity keeps a caller that compares against a stopping distance from taking an unfinished
    // search for arrival.
    if (IsPending(a->targetState)) return std::numeric_limits<float>::infinity();
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
    float total = 0;
    Vec3 from = position;
    // The crowd keeps only the next few corners. Their legs are summed, and if the last corner is
    // not the goal, a straight line to the target is added. From x = 0 with corners at 3 and 7 and
    // the target at 10, that is 3 + 4 + 3 = 10. With bends still ahead the result can be too
    // short.
    for (int i = 0; i < a->ncorners; ++i) {
        const Vec3 corner = ToVec3(&a->cornerVerts[i * 3]);
        total += glm::distance(from, corner);
        from = corner;
    }
    const bool endsAtGoal = a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!endsAtGoal) total += glm::distance(from, ToVec3(a->corridor.getTarget()));
    return total;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* a = CrowdAgent(crowd(), index_);
    // Arrived and parked agents have had their crowd target reset, so the flags answer for them.
    return a != nullptr && hasDestination_ && (arrived_ || parked_ || a->targetState == DT_CROWDAGENT_TARGET_VALID);
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* a = CrowdAgent(crowd(), index_);
    return a != nullptr && hasDestination_ && !arrived_ && !parked_ && IsPending(a->targetState);
}

// Something else moved the transform since the crowd last wrote it: the agent
// goes where it was put (or off the mesh), keeping its destination.
void NavMeshAgent::BeforeStep() {
    if (transform().version() == writtenVersion_) return;
    const Vec3 position = transform().position();
    // The cached yaw may no longer match the transform, so the next turn reads it again.
    yawKnown_ = false;
    if (index_ >= 0 && Vector::Equal(position, written_)) {
        writtenVersion_ = transform().version();  // only turned or re-parented in place
        return;
    }
    LeaveCrowd();
    EnterCrowd(position);
}

void NavMeshAgent::AfterStep(float deltaTime) {
    const dtCrowdAgent* a = CrowdAgent(crowd(), index_);
    if (a == nullptr) return;
    if (hasDestination_ && !arrived_ && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float remaining = remainingDistance();
        // Arrival comes first because it ends the walk. Park comes last because it may reset the
        // target that the remaining distance was measured to.
        if (!CheckArrival(remaining)) {
            Brake(remaining);
            Park(ToVec3(a->vel), remaining);
        }
    }
    // Written for agents without a destination too, since others can push them aside.
    WritePose(ToVec3(a->npos), ToVec3(a->vel), deltaTime);
}

bool NavMeshAgent::CheckArrival(float remaining) {
    if (remaining > std::max(stoppingDistance_, kArrivalDistance)) return false;
    arrived_ = true;
    // Lifts the cap left by braking, so the next walk can start at full speed.
    brakeLimit_ = std::numeric_limits<float>::infinity();
    crowd()->ResetMove(index_);
    PushParams();
    return true;
}

// The crowd only slows down in the last couple of radii; braking from full
// speed needs v² / 2a. Capping the speed by what still allows a stop at the
// stopping distance ends the walk there instead of sliding past it.
void NavMeshAgent::Brake(float remaining) {
    // With acceleration 8 and stopping distance 2, a remaining 3 allows sqrt(2 * 8 * 1) = 4, and
    // 2.25 allows 2. The clamp to zero keeps the root defined inside the stopping distance.
    brakeLimit_ = std::sqrt(2.0f * acceleration_ * std::max(0.0f, remaining - stoppingDistance_));
    // Far from the goal speed_ is the lower limit and the cap stays the same, so nothing is sent
    // to the crowd.
    if (Params().maxSpeed != pushedMaxSpeed_) PushParams();
}

void NavMeshAgent::Park(const Vec3& velocity, float remaining) {
    // Only agents told to stand still are parked; a walking agent held up by others keeps its
    // target.
    if (!isStopped_ && speed_ > 0) return;
    if (velocity.x * velocity.x + velocity.z * velocity.z > kParkSpeedSq) return;
    parkedRemaining_ = remaining;
    parked_ = true;
    brakeLimit_ = std::numeric_limits<float>::infinity();
    crowd()->ResetMove(index_);
}

void NavMeshAgent::Unpark() {
    if (!parked_) return;
    parked_ = false;
    // Without a slot, clearing the flag is enough: EnterCrowd requests the target when the agent
    // gets back on the mesh.
    if (CrowdAgent(crowd(), index_) != nullptr) RequestTarget();
}

void NavMeshAgent::WritePose(const Vec3& position, const Vec3& velocity, float deltaTime) {
    Transform& t = transform();
    if (t.version() != writtenVersion_) yawKnown_ = false;  // someone else turned or moved it
    // Skipping an equal position leaves the transform's version unchanged for an agent that stands
    // still.
    if (!Vector::Equal(position, written_)) t.SetPosition(position);
    written_ = position;
    if (angularSpeed_ > 0 && deltaTime > 0 && velocity.x * velocity.x + velocity.z * velocity.z > kTurnMinSpeedSq) {
        if (!yawKnown_) yaw_ = t.eulerAngles().y;
        // The arguments are x then z because yaw 0 faces +Z: velocity (1, 0, 0) gives 90 degrees,
        // a right turn.
        const float heading = std::atan2(velocity.x, velocity.z) * Mathf::Rad2Deg;
        // At 120 degrees per second and a step of 0.02 s, the agent turns at most 2.4 degrees.
        const float next = Mathf::MoveTowardsAngle(yaw_, heading, angularSpeed_ * deltaTime);
        // The first turn after yaw_ is reread is written even if the angle is unchanged, which
        // clears pitch and roll set by others.
        if (next != yaw_ || !yawKnown_) t.SetRotation(Rotation::Euler(0, next, 0));
        yaw_ = next;
        yawKnown_ = true;
    }
    // Taken after both writes, so that BeforeStep reacts only to changes made by others.
    writtenVersion_ = t.version();
}

}  // namespace eng
