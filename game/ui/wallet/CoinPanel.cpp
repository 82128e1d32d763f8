/*
 * Subscribes in Start and activates its own object when a level completes, whether won or lost.
 */
#include "game/ui/wallet/CoinPanel.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"

namespace vorn {

void CoinPanel::Start() { Keep(EventManager::onLevelCompleted.Subscribe(this, &CoinPanel::OnLevelCompleted)); }

void CoinPanel::OnLevelCompleted(LevelCompleteInfo) { gameObject().SetActive(true); }

}  // namespace vorn
