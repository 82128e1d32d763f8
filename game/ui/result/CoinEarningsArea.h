#pragma once
// The coin-earnings block of the result screen: counts the reward up on its label, then flies coins into the
// wallet and bumps the wallet's counter when they have arrived. The shown number is never reset, so a second
// count-up in the same scene (the extra-money video) runs on from the number already shown.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace vorn {

class CoinEarningsArea : public eng::Component {
public:
    static constexpr int kFlyingCoins = 20;
    static constexpr float kCountSpeed = 20;  // the counter's top speed, coins per second
    static constexpr float kCountEasing = 2;  // how fast it closes in on the goal
    static constexpr double kFlightDuration = 1.0;

    eng::Ref<eng::RectTransform> lerpPos;
    std::string imagePrefab;
    eng::Ref<eng::Text> earnedText;
    eng::AudioClipPtr coinSound;
    int cache = 0;
    float cache2 = 0;

    // Shows the block, counts up to `count`, then sends the coins.
    void Animate(int count);

protected:
    void Start() override;

private:
    void OnCoinEarningsAnimate(int count);
    eng::Routine AnimateRoutine(int count);
    eng::Routine CountUp(int count);
};

}  // namespace vorn
