#pragma once
// Scene queries and global physics settings. Queries use the active scene's
// physics world; they see every enabled collider on an active object,
// triggers included, and never one on the layer "IgnoreRaycast".
#include "engine/core/LayerMask.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace eng {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::kEverything);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::kEverything);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = LayerMask::kEverything);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = LayerMask::kEverything);

    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);

    // Layers whose colliders never touch nor trigger each other (a body counts
    // with its own object's layer). Layers are read when a collider or body joins
    // physics, so set this up before the scene is built; rays are not affected.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace eng
