#pragma once
// The coin block of the tutorial's reward screen: on onCoinEarningsAnimate it counts its label up to the paid
// amount, then flies a stream of coins into the wallet and bumps the wallet's counter. Decoration only: the
// coins were credited before it starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Text;
class Transform;
}  // namespace eng

namespace vorn {

class TutorialEarnings : public eng::Component {
public:
    static constexpr int kFlyingCoins = 20;
    static constexpr float kCountRate = 20;       // coins per second at least, so the count never crawls
    static constexpr float kCountEasing = 2;      // and eases in on the amount
    static constexpr double kBumpDelay = 1.0;     // the stream reaches the wallet about then

    eng::Ref<eng::Text> earnedText;
    std::string coinPrefab;
    // Where the coins fly; the wallet's icon when unset.
    eng::Ref<eng::Transform> lerpPos;

    int shown() const { return shown_; }

protected:
    void Start() override;

private:
    void OnCoinEarningsAnimate(int count);
    eng::Routine Animate(int count);
    void Show(int count);

    int shown_ = 0;
    float smooth_ = 0;
};

}  // namespace vorn
