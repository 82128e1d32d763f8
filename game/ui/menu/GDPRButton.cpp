/*
 * Shows its object only when the consent service reports a protected region, and answers a click
 * by asking that service for its consent screen.
 */
#include "game/ui/menu/GDPRButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "sdk/consent/ConsentService.h"

namespace vorn {

void GDPRButton::Awake() { gameObject().SetActive(sdk::ConsentService::IsProtectedRegion()); }

void GDPRButton::Start() {
    if (auto* button = GetComponent<eng::Button>()) Keep(button->onClick.Subscribe(this, &GDPRButton::OnClick));
}

void GDPRButton::OnClick() { sdk::ConsentService::ShowConsentScreen(); }

}  // namespace vorn
