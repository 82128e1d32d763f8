/*
 * Switches its own object on and off with the aim event, and answers any agent's death by firing
 * the success event and hiding.
 */
#include "game/levels/tutorial/ReleaseToFireParent.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"

namespace vorn {

void ReleaseToFireParent::Awake() {
    EventManager::onAim.Add(this, &ReleaseToFireParent::OnAim);
    EventManager::onAgentDeath.Add(this, &ReleaseToFireParent::OnAgentDeath);
    // Hidden until the first aim event shows it.
    gameObject().SetActive(false);
}

void ReleaseToFireParent::OnAim(bool state) { gameObject().SetActive(state); }

void ReleaseToFireParent::OnAgentDeath(Agent*) {
    EventManager::Fire_onSuccess();
    gameObject().SetActive(false);
}

}  // namespace vorn
