/*
 * Turns a click on the button beside it into the panel-close event; without a button component it
 * stays idle.
 */
#include "game/ui/menu/MainMenu_BackButton.h"

#include "engine/ui/Button.h"
#include "game/core/EventManager.h"

namespace vorn {

void MainMenu_BackButton::Awake() {
    if (auto* button = GetComponent<eng::Button>()) {
        Keep(button->onClick.Subscribe(this, &MainMenu_BackButton::OnClick));
    }
}

void MainMenu_BackButton::OnClick() { EventManager::Fire_onPanelClose(); }

}  // namespace vorn
