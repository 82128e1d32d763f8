/*
 * Keeps the piece's body kinematic until enough edge points have reported to TouchedNode, then
 * releases it.
 */
#include "game/levels/cookiegamer/CookiePiece.h"

#include "engine/physics/Rigidbody.h"

namespace vorn {

void CookiePiece::Awake() {
    if (eng::Rigidbody* body = rb.get()) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
}

void CookiePiece::TouchedNode() {
    ++_nodesTouched;
    if (_nodesTouched > kNodesToBreak) BreakOff();
}

void CookiePiece::BreakOff() {
    if (eng::Rigidbody* body = rb.get()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->WakeUp();
        body->AddForce(forceToAdd, eng::ForceMode::Impulse);
    }
    // Set before the event, because the level's controller answers it by asking whether every
    // piece is finished.
    isFinished_ = true;
    Finished.Invoke(this);
}

}  // namespace vorn
