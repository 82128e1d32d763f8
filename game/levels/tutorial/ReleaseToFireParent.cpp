/*
 * Shows or hides its own object as onAim reports, and turns an agent's death into onSuccess before
 * hiding. The subscriptions have to outlast deactivation, because OnAim is what switches the
 * object back on.
 */
#include "game/levels/tutorial/ReleaseToFireParent.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"

namespace vorn {

void ReleaseToFireParent::Awake() {
    Keep(EventManager::onAim.Subscribe(this, &ReleaseToFireParent::OnAim));
    Keep(EventManager::onAgentDeath.Subscribe(this, &ReleaseToFireParent::OnAgentDeath));
    gameObject().SetActive(false);
}

void ReleaseToFireParent::OnAim(bool state) { gameObject().SetActive(state); }

void ReleaseToFireParent::OnAgentDeath(Agent*) {
    EventManager::Fire_onSuccess();
    gameObject().SetActive(false);
}

}  // namespace vorn
