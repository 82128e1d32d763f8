#pragma once
// The tutorial's reward screen. When the level completes it takes the place of the in-level interface and
// builds up in steps: the background, the success banner, the coins (paid into the wallet the moment they
// show, before any button is pressed), their count-up, and last the next button, which leads on to the first
// regular level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/BusEvent.h"
#include "game/core/LevelCompleteInfo.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace vorn {

class TutorialCompleteParent : public eng::Component {
public:
    // The reward is 5 x a whole number from 50 to 59: 250 to 295 coins in steps of 5.
    static constexpr int kRewardStep = 5;
    static constexpr int kMinRewardSteps = 50;
    static constexpr int kMaxRewardSteps = 59;
    // The pauses between the screen's steps, seconds of game time.
    static constexpr double kBackgroundDelay = 0.8;
    static constexpr double kSuccessDelay = 0.4;
    static constexpr double kCoinsDelay = 0.4;
    static constexpr double kCountUpDelay = 0.3;
    static constexpr double kNextButtonDelay = 1.4;

    eng::Ref<eng::GameObject> deactivateCanvas;
    eng::Ref<eng::GameObject> background;
    eng::Ref<eng::GameObject> successParent;
    eng::Ref<eng::GameObject> coinEarningsArea;
    eng::Ref<eng::Button> nextButton;
    int32_t coinDelta = 0;

    // Raised with the coins paid when the player leaves the screen.
    template <class C, class... P>
    [[nodiscard]] static eng::Subscription Register_AfterCollectedLevelReward(std::type_identity_t<C>* owner,
                                                                              void (C::*fn)(P...)) {
        return AfterCollectedLevelReward.Subscribe(owner, fn);
    }
    [[nodiscard]] static eng::Subscription Register_AfterCollectedLevelReward(std::function<void(int32_t)> fn) {
        return AfterCollectedLevelReward.Subscribe(std::move(fn));
    }

    // What the next button runs.
    void OnNext();

protected:
    void Awake() override;

private:
    void OnLevelCompleted(LevelCompleteInfo info);
    eng::Routine Sequence();

    static inline PrivateEvent<int32_t> AfterCollectedLevelReward;

    bool opened_ = false;
    bool left_ = false;
};

}  // namespace vorn
