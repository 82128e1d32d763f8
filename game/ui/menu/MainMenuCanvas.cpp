/*
 * Swaps the button group and the panel group on panel events, and hides or shows the whole canvas
 * on the game-start and rating events. Start puts the panel group away before it announces that
 * the menu is active.
 */
#include "game/ui/menu/MainMenuCanvas.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/PanelType.h"

namespace vorn {

void MainMenuCanvas::Awake() {
    Keep(EventManager::onPanelOpen.Subscribe(this, &MainMenuCanvas::OnPanelOpen));
    Keep(EventManager::onPanelClose.Subscribe(this, &MainMenuCanvas::OnPanelClose));
    Keep(EventManager::onGameStart.Subscribe(this, &MainMenuCanvas::OnGameStart));
    Keep(EventManager::onRatingPopup.Subscribe(this, &MainMenuCanvas::OnRatingPopup));
    Keep(EventManager::onRatingPopupClose.Subscribe(this, &MainMenuCanvas::OnRatingPopupClose));
}

// The panels stay active until now so that each of them has registered for onPanelOpen.
void MainMenuCanvas::Start() {
    if (eng::GameObject* panels = parent_panels.get()) panels->SetActive(false);
    EventManager::Fire_onMenuActive();
}

// The two groups take opposite states, so opening a panel also takes the menu buttons away.
void MainMenuCanvas::ShowPanels(bool show) {
    if (eng::GameObject* buttons = parent_buttons.get()) buttons->SetActive(!show);
    if (eng::GameObject* panels = parent_panels.get()) panels->SetActive(show);
}

// The type is ignored because this only reveals the group; each panel compares the type with its
// own.
void MainMenuCanvas::OnPanelOpen(PanelType) { ShowPanels(true); }

void MainMenuCanvas::OnPanelClose() { ShowPanels(false); }

void MainMenuCanvas::OnGameStart() { gameObject().SetActive(false); }

void MainMenuCanvas::OnRatingPopup() { gameObject().SetActive(false); }

// This event arrives while the canvas is inactive, so the subscription made in Awake has to
// survive deactivation.
void MainMenuCanvas::OnRatingPopupClose() { gameObject().SetActive(true); }

}  // namespace vorn
