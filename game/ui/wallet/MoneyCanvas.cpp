/*
 * Shows or hides the wallet in answer to game and panel events, through SetShown. With a Canvas
 * component only its drawing is switched; without one the whole object is.
 */
#include "game/ui/wallet/MoneyCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/PanelType.h"

namespace vorn {

void MoneyCanvas::Awake() {
    Instance = eng::Ref<MoneyCanvas>(this);
    Keep(EventManager::onGameStart.Subscribe(this, &MoneyCanvas::OnGameStart));
    Keep(EventManager::onLevelCompleted.Subscribe(this, &MoneyCanvas::OnLevelCompleted));
    Keep(EventManager::onPanelOpen.Subscribe(this, &MoneyCanvas::OnPanelOpen));
    Keep(EventManager::onPanelClose.Subscribe(this, &MoneyCanvas::OnPanelClose));
}

eng::RectTransform* MoneyCanvas::MoneyIcon() const { return moneyIcon.get(); }

bool MoneyCanvas::IsShown() const {
    // An enabled canvas under an inactive parent draws nothing, so both conditions are needed.
    if (const auto* canvas = GetComponent<eng::Canvas>()) return canvas->enabled() && gameObject().activeInHierarchy();
    return gameObject().activeInHierarchy();
}

void MoneyCanvas::SetShown(bool shown) {
    if (auto* canvas = GetComponent<eng::Canvas>()) {
        canvas->SetEnabled(shown);
    } else {
        gameObject().SetActive(shown);
    }
}

void MoneyCanvas::OnGameStart() { SetShown(false); }

void MoneyCanvas::OnLevelCompleted(LevelCompleteInfo) { SetShown(true); }

// The settings panel covers the wallet: it has nothing to buy.
void MoneyCanvas::OnPanelOpen(PanelType panelType) {
    // Read before SetShown overwrites the state; OnPanelClose uses it to bring back a wallet that
    // Settings had hidden.
    _wasActiveWhenPanelOpened = IsShown();
    SetShown(panelType != PanelType::Settings);
}

void MoneyCanvas::OnPanelClose() {
    if (_wasActiveWhenPanelOpened) SetShown(true);
}

}  // namespace vorn
