// Ray casts against Bullet's world and the sensors' bounds, and the backend's
// settings and counts.
#include "engine/physics/PhysicsBackend.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

// Casts rays by bringing the world up to date, then running one collector through Bullet's ray
// test and through a separate scan of the sensors, which Bullet's broadphase does not hold. The
// collector filters hits by layer and keeps either the nearest or all of them; ToHit turns them
// into results. Both passes share the collector's closest fraction, so a hit in the first cuts the
// second short when only the nearest is wanted. Solver settings, the awake count and gravity are
// read from the same backend.
constexpr float kMaxRayLength = 100000.0f;

struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct Found {
        float fraction;
        ColliderRecord* collider;
        btVector3 normal;
    };

    RayCollector(const PhysicsBackend& owner, uint32_t mask, bool all,
                 ColliderRecord* (*resolve)(const PhysicsBackend&, const btCollisionObject*, int))
        : owner(owner), mask(mask), all(all), resolve(resolve) {}

    // The proxy's group and mask hold side bits and a layer number, so Bullet's usual
    // group-and-mask test would mean nothing here. Layers are checked for each hit instead.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child's index in this field; -1 means there is
        // none, and Resolve handles both.
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* rec = resolve(owner, r.m_collisionObject, child);
        // Returning the fraction unchanged ignores the hit without shortening the ray, so
        // colliders behind it can still be found.
        if (rec == nullptr) return m_closestHitFraction;
        const int layer = rec->collider->layer();
        if (layer == LayerMask::kIgnoreRaycast || !LayerMask::Contains(mask, layer)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            hits.push_back({r.m_hitFraction, rec, normal});
            // The closest fraction stays at its starting value, so hits farther along are not cut
            // off.
            return m_closestHitFraction;
        }
        // The nearest-only ray keeps its one hit in place: an aim ray is cast every step and must not allocate.
        best = {r.m_hitFraction, rec, normal};
        found = true;
        // Bullet and RaySensors both read this to pass over whatever lies beyond the hit.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    const PhysicsBackend& owner;
    uint32_t mask;
    bool all;
    ColliderRecord* (*resolve)(const PhysicsBackend&, const btCollisionObject*, int);
    std::vector<Found> hits;  // every hit, when all are asked for
    Found best{};             // the nearest, otherwise
    bool found = false;
};

RaycastHit ToHit(const RayCollector::Found& f, const Vec3& origin, const Vec3& dir, float reach) {
    RaycastHit hit;
    // The fraction is of the ray actually cast: 0.25 with a reach of 80 is a distance of 20.
    hit.distance = f.fraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBullet(f.normal));
    hit.collider = f.collider->collider;
    hit.rigidbody = f.collider->body ? f.collider->body->rigidbody : nullptr;
    return hit;
}

}  // namespace

bool PhysicsBackend::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                             RaycastHit* nearest, std::vector<RaycastHit>* all) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
    SyncStructure();
    // Passing true updates moved objects' bounds at once. Queued bounds would wait for
    // UpdateAabbs, and the ray would test old positions. Structure is synced first, so new
    // colliders and bodies are present.
    SyncPoses(true);
    const Vec3 dir = direction / length;
    // Keeps the end point finite: an infinite maxDistance becomes 100000.
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + dir * reach);
    RayCollector collector(
        *this, layerMask, all != nullptr,
        [](const PhysicsBackend& self, const btCollisionObject* o, int child) { return self.Resolve(o, child); });
    world_->rayTest(from, to, collector);
    RaySensors(from, to, collector);
    if (!collector.all) {
        if (!collector.found) return false;
        if (nearest != nullptr) *nearest = ToHit(collector.best, origin, dir, reach);
        return true;
    }
    if (collector.hits.empty()) return false;
    // Hits arrive in no order of distance, and the sensors' come after all of Bullet's.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RayCollector::Found& a, const RayCollector::Found& b) { return a.fraction < b.fraction; });
    if (nearest != nullptr) *nearest = ToHit(collector.hits.front(), origin, dir, reach);
    // Results are appended, so entries already in the caller's list stay ahead of these.
    for (const auto& f : collector.hits) all->push_back(ToHit(f, origin, dir, reach));
    return true;
}

// A scan of the sensors' bounds, cut at the nearest hit so far; the few boxes
// the ray passes get Bullet's exact test.
void PhysicsBackend::RaySensors(const btVector3& from, const btVector3& to,
                                btCollisionWorld::RayResultCallback& callback) {
    const btVector3 delta = to - from;
    float origin[3], inverse[3];
    bool parallel[3];
    for (int a = 0; a < 3; ++a) {
        origin[a] = from[a];
        // An axis the ray barely moves along has no usable inverse; crosses then only asks whether
        // the origin lies between the box's two sides.
        parallel[a] = std::abs(delta[a]) < 1e-12f;
        inverse[a] = parallel[a] ? 0.0f : 1.0f / delta[a];
    }
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    // Whether the ray passes the box before the nearest hit so far.
    const auto crosses = [&](const SensorBounds& b) {
        float enter = 0, leave = callback.m_closestHitFraction;
        for (int a = 0; a < 3 && enter <= leave; ++a) {
            if (parallel[a]) {
                // A negative leave is below any enter, so the loop ends and the box counts as
                // missed.
                if (origin[a] < b.min[a] || origin[a] > b.max[a]) leave = -1;
                continue;
            }
            // Both values are fractions of the whole ray: from 0 with delta 10, a box from 2 to 4
            // gives 0.2 and 0.4. With a hit already at 0.1 the box is skipped. A negative
            // direction yields them reversed, hence the swap.
            float t0 = (b.min[a] - origin[a]) * inverse[a];
            float t1 = (b.max[a] - origin[a]) * inverse[a];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        return enter <= leave;
    };
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (!crosses(groupBounds_[g])) continue;
        for (BodyRecord* sensor : groups_[g].members) {
            // Done before the sensor's own bounds are read, and only for members of a group the
            // ray crosses.
            Refresh(*sensor);
            if (!crosses(sensorBounds_[sensor->listIndex])) continue;
            btRigidBody* body = sensor->body.get();
            btCollisionWorld::rayTestSingle(fromPose, toPose, body, body->getCollisionShape(),
                                            body->getWorldTransform(), callback);
        }
    }
}

void PhysicsBackend::SetSolverIterations(int iterations) {
    // Clamped to 1 to 100, so 0 becomes 1 and 500 becomes 100.
    world_->getSolverInfo().m_numIterations = std::clamp(iterations, 1, 100);
}

int PhysicsBackend::solverIterations() const { return world_->getSolverInfo().m_numIterations; }

size_t PhysicsBackend::awakeBodyCount() const {
    // Only dynamic bodies in the world are counted; kinematic ones are in another list.
    return static_cast<size_t>(std::count_if(dynamic_.begin(), dynamic_.end(), [](const BodyRecord* b) {
        return b->inWorld && b->body->getActivationState() != ISLAND_SLEEPING;
    }));
}

// The value Step last handed to Bullet, so a change to Physics::gravity() shows here only after
// the next step.
Vec3 PhysicsBackend::gravity() const { return gravity_; }

}  // namespace eng
