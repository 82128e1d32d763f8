#pragma once
// The full-screen house advert the simulated network plays: a canvas over everything (the banner included), kept
// alive across scene loads, that swallows every tap but its close button. It shows Vorn's title, a line of copy, a
// scope reticle, a countdown and a close button; the network drives what it says and when the button shows.
#include "engine/core/Ref.h"

#include <memory>

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace sdk {

enum class AdKind { RewardedVideo, Interstitial };

class AdOverlay {
public:
    static constexpr int kSortingOrder = 30000;  // above every canvas of the game and the banner

    explicit AdOverlay(AdKind kind);
    ~AdOverlay();  // takes the overlay off the screen
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // Whole seconds left, shown as the countdown.
    void ShowSecondsLeft(double seconds);
    // The countdown's place then says what the advert gave.
    void ShowFinished();
    void SetCloseShown(bool shown);
    // True once for each tap on the close button since the last call.
    bool TakeCloseTap();

    eng::GameObject* object() const;
    // Null while hidden.
    eng::Button* closeButton() const;
    eng::Text* countdownText() const;

private:
    AdKind kind_;
    eng::Ref<eng::GameObject> root_;
    eng::Ref<eng::Text> countdown_;
    eng::Ref<eng::Button> close_;
    std::shared_ptr<int> closeTaps_ = std::make_shared<int>(0);
};

}  // namespace sdk
