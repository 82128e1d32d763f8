/*
 * Animates a coin reward: the event handler shows the block and starts a routine that counts the
 * label up, sends the coin icons off, waits and then fires onCoinLerpAnimate. It pays nothing
 * itself; the balance it passes on is read from CoinManager after the wait.
 */
#include "game/ui/result/CoinEarningsArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/ui/wallet/CoinManager.h"
#include "game/ui/wallet/UITools.h"

#include <string>

namespace vorn {

void CoinEarningsArea::Start() {
    if (eng::Text* text = earnedText.get()) text->text = "0";
    Keep(EventManager::onCoinEarningsAnimate.Subscribe(this, &CoinEarningsArea::OnCoinEarningsAnimate));
    gameObject().SetActive(false);
}

void CoinEarningsArea::OnCoinEarningsAnimate(int count) { Animate(count); }

void CoinEarningsArea::Animate(int count) {
    gameObject().SetActive(true);
    // A hidden parent (the screen already left) keeps it out of the hierarchy: nothing to animate then.
    if (gameObject().activeInHierarchy()) StartRoutine(AnimateRoutine(count));
}

eng::Routine CoinEarningsArea::AnimateRoutine(int count) {
    co_await CountUp(count);
    eng::Transform* destination = lerpPos ? &lerpPos->transform() : nullptr;
    UITools::SpawnAndSendToPosition(*this, kFlyingCoins, &transform(), imagePrefab, destination, coinSound, {});
    co_await eng::Seconds(kFlightDuration);
    EventManager::Fire_onCoinLerpAnimate(CoinManager::CoinCount());
}

eng::Routine CoinEarningsArea::CountUp(int count) {
    const float goal = static_cast<float>(count);
    while (cache < count) {
        const float dt = eng::Time::deltaTime();
        // The loop ends only when the truncated cache2 reaches count, and MoveTowards supplies the
        // fixed step that gets it there; Lerp alone would just keep narrowing the gap. From 0 to
        // 250 at dt 0.1, MoveTowards gives 2, Lerp then 51.6, and the label shows 51.
        cache2 = eng::Mathf::MoveTowards(cache2, goal, dt * kCountSpeed);
        cache2 = eng::Mathf::Lerp(cache2, goal, kCountEasing * dt);
        cache = static_cast<int>(cache2);
        if (eng::Text* text = earnedText.get()) text->text = std::to_string(cache);
        co_await eng::NextFrame();
    }
}

}  // namespace vorn
