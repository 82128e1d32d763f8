#pragma once
// The one button every screen uses to offer something for a rewarded video. The owner activates it with the
// offer's placement name and what to grant; a press asks the advert manager to play a video and to run that
// action on reward. While shown it bubbles to draw the eye: first 1 s after activation, then every 2 s.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIClip.h"

#include <functional>
#include <string>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace vorn {

class WatchAdButton : public eng::Component {
public:
    static constexpr double kFirstBubble = 1.0;
    static constexpr double kBubbleInterval = 2.0;

    // A label owners may fill (what one advert earns).
    eng::Ref<eng::Text> countText;
    eng::UIClipHandle bubbleAnimClip;

    eng::Button* button() const { return button_.get(); }
    eng::UIAnimation* anim() const { return anim_.get(); }
    const std::string& rewardedAdID() const { return rewardedAdID_; }
    bool hasRewardAction() const { return static_cast<bool>(rewardAction_); }

    // Shows the button for one offer, replacing the last one's placement and action.
    void Activate(const std::string& rewardedAdID, std::function<void()> onRewarded);
    // What a press does (also reached by screens that forward a tap elsewhere to this button).
    void Click();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    eng::Routine Bubble();

    eng::Ref<eng::Button> button_;
    eng::Ref<eng::UIAnimation> anim_;
    std::string rewardedAdID_;
    std::function<void()> rewardAction_;
};

}  // namespace vorn
