/*
 * Collects the link colliders at creation, then waits: the losing team's fall switches the outline
 * on, and the first damage announces the cut and deactivates the object.
 */
#include "game/levels/rope/Rope_Looser.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/core/EventManager.h"
#include "game/levels/rope/RopeParent.h"

namespace vorn {

void Rope_Looser::Awake() {
    if (eng::Outline* outline = ropeOutline.get()) outline->SetEnabled(false);
    linkColliders_.clear();
    for (eng::Rigidbody* body : gameObject().GetComponentsInChildren<eng::Rigidbody>(true)) {
        if (!RopeParent::IsLinkOf(*body, transform())) continue;
        // A link without a collider adds no entry, so an index here need not match the link's
        // place in the chain.
        if (eng::Collider* collider = body->GetComponent<eng::Collider>()) linkColliders_.emplace_back(collider);
    }
    Keep(EventManager::onRopeTeamFailed.Subscribe(this, &Rope_Looser::OnRopeTeamFailed));
}

void Rope_Looser::OnRopeTeamFailed() {
    if (eng::Outline* outline = ropeOutline.get()) outline->SetEnabled(true);
}

// The losers are let go of (onRopeDestroyed) before the part they hang from goes.
void Rope_Looser::GetDamage(AttackDef&) {
    if (isDestroyed) return;
    // Set before the event is raised, so a GetDamage call made from inside a handler returns at
    // once.
    isDestroyed = true;
    EventManager::Fire_onRopeDestroyed();
    gameObject().SetActive(false);
}

}  // namespace vorn
