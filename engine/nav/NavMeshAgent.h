#pragma once
// A character that walks the scene's walkable mesh to a destination, steering
// around obstacles and other agents. Every agent of a scene is one slot of the
// scene's crowd; the crowd writes the position (y on the mesh surface) back to
// the transform each frame and turns the transform about +Y toward its
// velocity at angularSpeed (pitch and roll are dropped: agents stand upright). Moving the transform from outside places the agent there.
//
// An enabled agent whose position is not on (or close above) the mesh stays
// off it: isOnNavMesh() is false, it does not move and SetDestination fails.
// It tries again whenever its transform is moved.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/nav/NavCrowd.h"

#include <cstdint>
#include <limits>

namespace eng {

class NavMesh;

class NavMeshAgent final : public Component {
public:
    ~NavMeshAgent() override;

    float speed() const { return speed_; }  // maximum speed, m/s; 0 stands
    void SetSpeed(float metresPerSecond);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float degreesPerSecond);
    float acceleration() const { return acceleration_; }  // m/s², also used to brake
    void SetAcceleration(float metresPerSecondSquared);
    // The agent stops this far (along the path) from its destination.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float metres);
    float radius() const { return radius_; }
    void SetRadius(float metres);
    float height() const { return height_; }
    void SetHeight(float metres);

    // Sends the agent toward the mesh point closest to `target`; false (and no
    // change) when the agent is disabled or off the mesh, or `target` is far from it.
    bool SetDestination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    // A stopped agent brakes and stands, keeping its destination; resuming goes on.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    // Forgets the destination and brakes.
    void ResetPath();
    // Moves the agent to the mesh point under `position` at once, keeping its
    // destination; false (and no change) when no mesh is there.
    bool Warp(const Vec3& position);

    bool isOnNavMesh() const;
    Vec3 velocity() const;
    // Along the path to the destination; infinity while the path is being
    // computed, 0 without a destination.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;

    void EnsureJoined();
    void EnterCrowd(const Vec3& position);
    void LeaveCrowd();
    void ForgetCrowd() { index_ = -1; }
    void Detach();
    bool RequestTarget();
    void PushParams();
    NavCrowd::AgentParams Params() const;
    NavCrowd* crowd() const;
    void BeforeStep();
    void AfterStep(float deltaTime);
    bool CheckArrival(float remaining);
    void Brake(float remaining);
    void Park(const Vec3& velocity, float remaining);
    void Unpark();
    void WritePose(const Vec3& position, const Vec3& velocity, float deltaTime);

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.35f;
    float height_ = 1.8f;

    Vec3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool isStopped_ = false;
    // A stopped agent that has braked drops its crowd target (the crowd then
    // skips its path work) and asks again when it may move.
    bool parked_ = false;
    float parkedRemaining_ = 0;
    float brakeLimit_ = std::numeric_limits<float>::infinity();  // from here it can still stop in time
    float pushedMaxSpeed_ = -1;  // the crowd's copy of the speed limit

    NavMesh* mesh_ = nullptr;  // the scene service this agent joined; it clears this when it goes
    int index_ = -1;           // crowd slot, -1 while off the mesh
    Vec3 written_{0, 0, 0};    // the position last written to the transform
    uint32_t writtenVersion_ = 0;
    float yaw_ = 0;            // the heading last written, degrees
    bool yawKnown_ = false;    // false once something else may have turned the transform
};

}  // namespace eng
