/*
 * Kills the Gamer found above a collider tagged DamageCollider; other tags, and colliders with no
 * Gamer, are ignored.
 */
#include "game/levels/rope/GroundCollider.h"

#include "engine/physics/Collider.h"
#include "game/characters/Gamer.h"
#include "game/core/Tags.h"

namespace vorn {

void GroundCollider::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag(Tags::DamageCollider)) return;
    if (Gamer* gamer = other.GetComponentInParent<Gamer>(true)) gamer->Death();
}

}  // namespace vorn
