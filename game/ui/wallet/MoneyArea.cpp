/*
 * Shows the coin balance on a label and plays a bump when told a coin flight is over. Awake reads
 * the stored balance because the events only report later changes; both events carry the final
 * balance, so handlers replace the number.
 */
#include "game/ui/wallet/MoneyArea.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/core/EventManager.h"
#include "game/ui/wallet/CoinManager.h"

#include <string>

namespace vorn {

void MoneyArea::Awake() {
    ShowCount(CoinManager::CoinCount());
    Keep(EventManager::onCoinChanged.Subscribe(this, &MoneyArea::OnCoinChanged));
    Keep(EventManager::onCoinLerpAnimate.Subscribe(this, &MoneyArea::OnCoinLerpAnimate));
}

void MoneyArea::OnEnable() { Instance = eng::Ref<MoneyArea>(this); }

void MoneyArea::ShowCount(int count) {
    if (eng::Text* text = countText.get()) text->text = std::to_string(count);
}

void MoneyArea::OnCoinChanged(int, int finalCount) { ShowCount(finalCount); }

void MoneyArea::OnCoinLerpAnimate(int finalCount) {
    ShowCount(finalCount);
    if (eng::UIAnimation* anim = getAnimation.get()) anim->Play();
}

}  // namespace vorn
