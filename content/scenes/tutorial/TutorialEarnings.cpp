/*
 * Counts a label up to the paid amount, then sends coins to the wallet and, after a delay,
 * announces the current coin total. Start subscribes to the earnings event, and an event received
 * while the object is active starts the routine.
 */
#include "content/scenes/tutorial/TutorialEarnings.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/ui/CoinManager.h"
#include "game/ui/MoneyCanvas.h"
#include "game/ui/UITools.h"

#include <string>

namespace vorn {

void TutorialEarnings::Start() {
    Show(0);
    if (!lerpPos) {
        if (MoneyCanvas* wallet = MoneyCanvas::Instance->get()) {
            if (eng::RectTransform* icon = wallet->MoneyIcon()) lerpPos = &icon->transform();
        }
    }
    EventManager::onCoinEarningsAnimate.Add(this, &TutorialEarnings::OnCoinEarningsAnimate);
}

void TutorialEarnings::Show(int count) {
    if (eng::Text* text = earnedText.get()) text->text = "+" + std::to_string(count);
}

void TutorialEarnings::OnCoinEarningsAnimate(int count) {
    if (gameObject().activeInHierarchy()) StartRoutine(Animate(count));
}

eng::Routine TutorialEarnings::Animate(int count) {
    // shown_ and smooth_ outlive the routine, so a later event for the same or a smaller amount
    // goes straight to the coins.
    while (shown_ < count) {
        const float dt = eng::Time::deltaTime();
        const float target = static_cast<float>(count);
        // The fixed step ensures arrival: easing alone would only approach the target, and the
        // cast to int would hold the label one short.
        smooth_ = eng::Mathf::MoveTowards(smooth_, target, dt * kCountRate);
        smooth_ = eng::Mathf::Lerp(smooth_, target, kCountEasing * dt);
        shown_ = static_cast<int>(smooth_);
        Show(shown_);
        co_await eng::NextFrame();
    }
    if (lerpPos) UITools::SpawnAndSendToPosition(*this, kFlyingCoins, &transform(), coinPrefab, lerpPos.get(), {}, {});
    co_await eng::Seconds(kBumpDelay);
    EventManager::Fire_onCoinLerpAnimate(CoinManager::CoinCount());
}

}  // namespace vorn
