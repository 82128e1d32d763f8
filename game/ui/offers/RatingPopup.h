#pragma once
// The prompt asking the player to rate the game, shown once after the tutorial. Rating opens the phone's in-app
// review; any failure of the review just closes the prompt and gives control back to the menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIClip.h"

#include <memory>

namespace eng {
class Button;
}  // namespace eng

namespace sdk {
class ReviewLaunchOperation;
class ReviewRequestOperation;
}

namespace vorn {

class RatingPopup : public eng::Component {
public:
    static constexpr const char* kCloseEvent = "RatePopup:Close";
    static constexpr const char* kRateEvent = "RatePopup:Rate";
    static constexpr double kFirstBubble = 1.0;
    static constexpr double kBubbleInterval = 2.0;

    eng::Ref<eng::Button> closeButton, laterButton;
    // Its object holds a UIAnimation that plays the bubble.
    eng::Ref<eng::Button> rateButton;
    eng::UIClipHandle bubbleAnimClip;

protected:
    void Awake() override;

private:
    void OnRatingPopup();
    void LaterClick();
    void RateClick();
    void Close();
    eng::Routine Bubble();
    eng::Routine ReviewRoutine();

    bool wired_ = false;
    std::shared_ptr<const sdk::ReviewRequestOperation> request_;
    std::shared_ptr<const sdk::ReviewLaunchOperation> launch_;
};

}  // namespace vorn
