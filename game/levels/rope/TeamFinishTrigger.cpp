/*
 * Raises onRopeTeamFailed on first contact with a FinishPoint collider; the flag is set
 * beforehand, so contacts during the handlers do nothing.
 */
#include "game/levels/rope/TeamFinishTrigger.h"

#include "engine/physics/Collider.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

namespace vorn {

void TeamFinishTrigger::OnTriggerEnter(eng::Collider& other) {
    if (isEventFired || !other.CompareTag(Tags::FinishPoint)) return;
    isEventFired = true;
    EventManager::Fire_onRopeTeamFailed();
}

}  // namespace vorn
