#pragma once
// Engine-internal: the Bullet side of a PhysicsWorld. Only this module's
// sources include it; no public header names a Bullet type.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class BulletWorld;
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
struct BodyRecord;
struct JointRecord;

// What a Bullet collision object stands for (its user index).
enum OwnerKind : int { kOwnerNone = 0, kOwnerStatic = 1, kOwnerBody = 2 };

struct ColliderRecord {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    uint32_t serial = 0;  // never reused, so a trigger pair cannot outlive its colliders
    BodyRecord* body = nullptr;
    int child = -1;  // index in the body's compound shape
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders only
    btTransform offset;                         // the shape's centre in its object's unscaled space
    float volume = 0;
    uint32_t version = 0;
    bool trigger = false;
    bool sensor = false;
    bool pending = true;
    size_t staticIndex = 0;
    size_t triggerIndex = 0;  // in staticTriggers_, for static triggers
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // keeps a body without colliders valid
    std::vector<ColliderRecord*> colliders;
    btTransform com;             // the body frame (centre of mass) in its object's unscaled space
    btVector3 inertia{1, 1, 1};  // per unit mass
    uint32_t version = 0;
    uint32_t generation = 0;  // bumped by every shape rebuild
    int depth = 0;
    // inWorld: taking part, in the Bullet world or (a sensor) in the sensor set.
    bool shapeDirty = true, flagsDirty = true, queued = false, inWorld = false;
    bool kinematic = false, hasTrigger = false, hasSolid = false, sensor = false;
    int layer = 0;                             // the object's layer when the body joined
    int constraints = 0;                       // built joints that hold it
    std::vector<BodyRecord*>* list = nullptr;  // kinematic_, dynamic_ or sensors_
    size_t listIndex = 0;
    int group = -1;   // a live sensor's index in PhysicsBackend::groups_, once grouped
    size_t slot = 0;  // in bodies_
    std::vector<JointRecord*> joints;  // the joints whose bodies resolved to this one at their last sync
};

struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    uint32_t generationA = 0, generationB = 0;
    Ref<Rigidbody> configuredWith;
    bool configured = false;
    btTransform frameA, frameB;  // in each object's unscaled space
    size_t slot = 0;             // in joints_
    BodyRecord* own = nullptr;   // what its two bodies resolved to at its last sync, built or not
    BodyRecord* other = nullptr;
    bool queued = false;  // in dirtyJoints_
};

class PhysicsBackend {
public:
    PhysicsBackend();
    ~PhysicsBackend();
    PhysicsBackend(const PhysicsBackend&) = delete;
    PhysicsBackend& operator=(const PhysicsBackend&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool notify = true);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void BodyChanged(Rigidbody& rigidbody);        // kinematic or mass: the body is re-added
    void ApplyBodySettings(Rigidbody& rigidbody);  // gravity, drag, constraints: in place
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint, bool reconfigure);

    void Step();
    // Builds what was added, removed or changed since the last call.
    void SyncStructure();
    // Moves what follows its transform; `now` also refreshes the bounds at once
    // (queries between steps), otherwise the step does it.
    void SyncPoses(bool now);
    // Brings a sensor's Bullet body to its transform (see sensorPoses_); other bodies are always current.
    void Refresh(BodyRecord& body);
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit* nearest,
                 std::vector<RaycastHit>* all);

    void SetSolverIterations(int iterations);
    int solverIterations() const;
    size_t colliderCount() const { return bySerial_.size(); }
    size_t bodyCount() const { return kinematic_.size() + dynamic_.size() + sensors_.size(); }
    size_t awakeBodyCount() const;
    size_t triggerPairCount() const { return touching_.size(); }
    Vec3 gravity() const;

    // For BulletWorld.
    void UpdateAabbs();
    void GatherTriggerPairs();
    void SaveKinematicState(float timeStep);
    void GatherSensorPairs();
    // The pair table (PhysicsBackend.cpp), on the bits packed into each proxy.
    static bool NeedsPair(int sideA, int layerA, int sideB, int layerB);

private:
    struct PairFilter;

    ColliderRecord* Resolve(const btCollisionObject* object, int child) const;
    Rigidbody* FindBody(Collider& collider) const;
    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void MarkPending(ColliderRecord& record);
    void BuildShape(ColliderRecord& record);
    void TakeOut(BodyRecord& body, bool dropShape);
    void Place(BodyRecord& body);
    void Withdraw(BodyRecord& body);
    void StartSensor(BodyRecord& body);
    void BoundSensor(size_t index, const btMatrix3x3& basis, const btVector3& origin);
    void GroupPendingSensors();
    void Group(BodyRecord& body);
    BodyRecord& GroupAnchor(BodyRecord& body);
    void Join(int group, BodyRecord& body);
    void Dissolve(int group);
    void BoundGroup(size_t group);
    void Fit(BodyRecord& body);
    void CountConstraint(BodyRecord& body, int change);
    void RaySensors(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback);
    void Queue(BodyRecord& body);
    void Rebuild(BodyRecord& body);
    void RemoveFromList(BodyRecord& body);
    void RebuildShape(BodyRecord& body);
    void ApplyFlags(BodyRecord& body);
    void MoveToList(BodyRecord& body, std::vector<BodyRecord*>* list);
    void SyncJoints();
    void SyncJoint(JointRecord& joint);
    void QueueJoint(JointRecord& joint);
    void QueueJointsOf(BodyRecord& body);
    void Link(JointRecord& joint, BodyRecord* own, BodyRecord* other);
    void Configure(JointRecord& joint, Rigidbody& own, Rigidbody& other);
    void BuildConstraint(JointRecord& joint, BodyRecord& a, BodyRecord& b);
    void FreeConstraint(JointRecord& joint);
    void Moved(btCollisionObject& object, bool now);
    void WriteBack();
    void DispatchTriggers();
    void Deliver(uint64_t pair, bool enter);
    static void Notify(GameObject& receiver, Collider& other, bool enter, const bool& alive);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<BulletWorld> world_;

    std::unordered_map<uint32_t, std::unique_ptr<ColliderRecord>> bySerial_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<ColliderRecord*> statics_, staticTriggers_, pending_;
    std::vector<BodyRecord*> kinematic_, dynamic_, dirty_;
    // Bodies with a trigger collider in the Bullet world (a body's colliders change only while it is out of the
    // world, so Place and Withdraw keep the count): with none of them and no static trigger, no contact can be a
    // trigger's, and the step skips reading every contact manifold for them (a crowd's corpses make hundreds).
    size_t triggerBodies_ = 0;
    // Kinematic bodies made only of KinematicSensor colliders (living
    // characters' bones) stay out of the Bullet world: they pair with static
    // triggers only, so its broadphase would spend every step re-sorting
    // thousands of moving bones for pairs it then throws away.
    //
    // A chain of such bodies (one character's bones) forms a group with one box
    // around its topmost body, the anchor, wide enough for the others in any
    // pose: the chain's joint distances plus each shape's reach, which turning
    // the bones (all that animation does) cannot change. A step places only the
    // groups' boxes, from the anchors' positions; rays and the static triggers
    // scan those, and a bone's own bounds and Bullet pose are brought to its
    // transform only when a query reaches its group's box (or every step, for a
    // bone a joint holds, whose pose the solver reads). So a step touches one
    // transform per character instead of every bone's.
    struct SensorBounds {
        float min[3], max[3];
    };
    struct SensorPose {
        const Transform* transform = nullptr;
        uint32_t version = 0;      // of the transform when the bounds and the Bullet body were placed
        bool live = false;         // in play (bounds are far away otherwise)
        bool eager = false;        // held by a joint: the solver reads its pose every step
        btVector3 com;             // the body frame's shift from the object
        btVector3 centre, extent;  // the shape's bounds in the body frame
    };
    struct SensorGroup {
        BodyRecord* anchor = nullptr;
        std::vector<BodyRecord*> members;  // the anchor among them
        float reach = 0;                   // from the anchor's origin to the farthest shape, along the chain
        uint32_t version = 0;              // of the anchor's transform when the box was placed
        int eager = 0;                     // members held by a joint
    };
    std::vector<BodyRecord*> sensors_;
    std::vector<SensorBounds> sensorBounds_;
    std::vector<SensorPose> sensorPoses_;
    std::vector<SensorGroup> groups_;
    std::vector<SensorBounds> groupBounds_;  // same index as groups_
    std::vector<BodyRecord*> ungrouped_;     // live sensors waiting for the next SyncPoses to group them
    std::vector<btCollisionObject*> aabbQueue_;
    std::vector<uint64_t> touching_, found_, changes_, scratch_;
    uint32_t nextSerial_ = 1;
    // Only the joints of bodies that changed are looked at again: a crowd holds
    // thousands of joints and a body changes with every death. A new body may
    // be what any joint was waiting for, so it has them all looked at.
    std::vector<JointRecord*> dirtyJoints_;
    bool allJointsDirty_ = false, depthOrderDirty_ = false;
    // False once this backend is gone: a trigger callback may load a scene at
    // once, which destroys the scene's physics while it is still dispatching.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Vec3 gravity_;
};

}  // namespace eng
