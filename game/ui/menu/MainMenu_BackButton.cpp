#include "game/ui/menu/MainMenu_BackButton.h"

#include "engine/ui/Button.h"
#include "game/core/EventManager.h"

namespace vorn {

void MainMenu_BackButton::Awake() {
    if (auto* button = GetComponent<eng::Button>()) button->onClick.Add(this, &MainMenu_BackButton::OnClick);
}

void MainMenu_BackButton::OnClick() { EventManager::Fire_onPanelClose(); }

}  // namespace vorn
