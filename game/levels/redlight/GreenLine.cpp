/*
 * Passes a trigger entry by a damage collider up to the Gamer above it, tells that gamer first,
 * then announces it to everyone else.
 */
#include "game/levels/redlight/GreenLine.h"

#include "engine/physics/Collider.h"
#include "game/characters/Gamer.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

namespace vorn {

void GreenLine::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag(Tags::DamageCollider)) return;
    Gamer* gamer = other.GetComponentInParent<Gamer>(true);
    if (gamer == nullptr) return;
    gamer->OnGreenLine();
    EventManager::Fire_onGamerTriggerGreenLine(gamer);
}

}  // namespace vorn
