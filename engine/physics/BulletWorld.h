#pragma once
// Engine-internal (engine/physics's sources only): Bullet's dynamics world
// with its per-step hooks handed to the PhysicsBackend that owns it.
#include "engine/physics/PhysicsBackend.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

class BulletWorld final : public btDiscreteDynamicsWorld {
public:
    BulletWorld(PhysicsBackend& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

    // Only what moved: dynamic bodies that are awake, and what followed its transform.
    void updateAabbs() override { owner_.UpdateAabbs(); }

    // Bullet derives a kinematic body's velocity from its motion, for contacts;
    // sensor bones make none, so they are skipped.
    void saveKinematicState(btScalar timeStep) override { owner_.SaveKinematicState(timeStep); }

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        owner_.GatherTriggerPairs();
    }

private:
    PhysicsBackend& owner_;
};

}  // namespace eng
