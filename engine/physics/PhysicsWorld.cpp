#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBackend.h"

namespace eng {

// Each scene's world joins the physics stage of the World that is current
// when it is made and leaves it when its scene goes, so a new World (every
// test) or a new scene never steps a dead one.
PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<PhysicsBackend>()) {
    systemId_ =
        World::Current().AddSystem(Stage::PhysicsStep, [this] { Step(); }, SystemOrder::PhysicsStep::kPhysicsWorld);
}

PhysicsWorld::~PhysicsWorld() {
    if (World* world = World::TryCurrent()) world->RemoveSystem(systemId_);
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) { return scene.Service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Active() {
    World* world = World::TryCurrent();
    return world ? world->activeScene().FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Step() { backend_->Step(); }

void PhysicsWorld::SetSolverIterations(int iterations) { backend_->SetSolverIterations(iterations); }
int PhysicsWorld::solverIterations() const { return backend_->solverIterations(); }

size_t PhysicsWorld::colliderCount() const { return backend_->colliderCount(); }
size_t PhysicsWorld::bodyCount() const { return backend_->bodyCount(); }
size_t PhysicsWorld::awakeBodyCount() const { return backend_->awakeBodyCount(); }
size_t PhysicsWorld::triggerPairCount() const { return backend_->triggerPairCount(); }

}  // namespace eng
