#include "game/ui/menu/MainMenu_Panel.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "sdk/mediation/MediationSdk.h"

namespace vorn {

void MainMenu_Panel::Awake() {
    Keep(EventManager::onPanelOpen.Subscribe(this, &MainMenu_Panel::OnPanelOpen));
    Keep(EventManager::onPanelClose.Subscribe(this, &MainMenu_Panel::OnPanelClose));
}

// Only the skins panel itself reports its opening, so one opening is one event however many panels a scene has.
void MainMenu_Panel::OnPanelOpen(PanelType type) {
    const bool mine = type == panelType;
    gameObject().SetActive(mine);
    if (mine && type == PanelType::Skins) sdk::MediationSdk::Get().TrackDesignEvent({kSkinsOpenedEvent, 1.0});
}

void MainMenu_Panel::OnPanelClose() { gameObject().SetActive(false); }

}  // namespace vorn
