#pragma once
// The physics of one scene (Scene::Service<PhysicsWorld>()): it owns every
// physics object of the scene and runs in the world's physics stage, once per
// fixed step, after FixedUpdate of all. Components reach it through their
// scene; nothing outside this module sees what it is built on.
#include <cstddef>
#include <memory>

namespace eng {

class PhysicsBackend;
class Scene;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(Scene& scene);
    // The active scene's world, or null when nothing in it uses physics.
    static PhysicsWorld* Active();

    // One fixed step; the world's physics stage calls it.
    void Step();

    // Passes of the constraint solver per step (Bullet's default): more hold
    // joints and piles stiffer, fewer cost less in a field of settling bodies.
    static constexpr int kDefaultSolverIterations = 10;
    void SetSolverIterations(int iterations);  // clamped to 1..100
    int solverIterations() const;

    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t awakeBodyCount() const;
    size_t triggerPairCount() const;

    PhysicsBackend& backend() { return *backend_; }

private:
    std::unique_ptr<PhysicsBackend> backend_;
    int systemId_ = 0;
};

}  // namespace eng
