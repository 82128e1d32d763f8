#pragma once
// The small note a phone's store shows once the player has rated the game: a strip at the top of the screen, over
// the game's canvases, for a couple of seconds of unscaled game time. It lives on a kept-alive object, so a scene
// load does not cut it short, and removes itself when done.
#include "engine/core/Component.h"

namespace sdk {

class ThanksNote final : public eng::Component {
public:
    static constexpr const char* kText = "Thanks for rating Vorn!";
    static constexpr const char* kObjectName = "ReviewThanksNote";
    static constexpr double kSeconds = 2.0;
    static constexpr int kSortingOrder = 29500;  // over the game and the banner, under a full-screen advert

    // Shows the note `delay` seconds of unscaled game time from now. Needs a world.
    static ThanksNote* ShowAfter(double delay);
    bool visible() const;

protected:
    void Update() override;

private:
    double showAt_ = 0;
    double hideAt_ = 0;
};

}  // namespace sdk
