/*
 * Answers ray queries through the active world's backend and holds the gravity and layer-ignore
 * settings shared by the whole program. The settings live here, outside any world, so the backend
 * reads them: gravity at construction and on each step, the layer table whenever its pair filter
 * runs.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Static.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"

#include <array>

namespace eng {
namespace {

Static<Vec3> gGravity(Vec3(0, -9.81f, 0));
// Row = layer, bit = layer it ignores.
Static<std::array<uint32_t, 32>> gIgnoredLayers;

bool InRange(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    PhysicsWorld* world = PhysicsWorld::Active();
    // The nearest-hit pointer is set and the list left null, so the backend fills in one hit. On a
    // miss, or with no active world, hit keeps its old contents.
    return world != nullptr && world->backend().Raycast(origin, direction, maxDistance, layerMask, &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* world = PhysicsWorld::Active()) {
        world->backend().Raycast(ray.origin, ray.direction, maxDistance, layerMask, nullptr, &hits);
    }
    return hits;
}

Vec3 Physics::gravity() { return gGravity.get(); }
// Only stores the value; a running backend notices the difference at its next Step.
void Physics::SetGravity(const Vec3& gravity) { gGravity = gravity; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!InRange(layerA) || !InRange(layerB)) return;
    auto& rows = gIgnoredLayers.get();
    // Both rows are written so the table stays symmetric: ignoring 3 and 5 sets bit 5 in row 3 and
    // bit 3 in row 5.
    const auto set = [&](int row, int bit) {
        if (ignore) {
            rows[static_cast<size_t>(row)] |= 1u << bit;
        } else {
            rows[static_cast<size_t>(row)] &= ~(1u << bit);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!InRange(layerA) || !InRange(layerB)) return false;
    // Reading one row is enough because of that symmetry.
    return (gIgnoredLayers.get()[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

}  // namespace eng
