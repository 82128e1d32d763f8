#pragma once
// The simulated network's banner: a standard 320 x 50 strip, scaled to the screen's width, along the bottom edge,
// kept alive across scene loads. While it shows, the screen's bottom inset is its height, so the game's canvases
// lay out above it.
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

namespace sdk {

class HouseBanner {
public:
    static constexpr float kWidth = 320, kHeight = 50;  // the standard banner, in its own units
    static constexpr int kSortingOrder = 29000;          // over the game, under a full-screen advert

    HouseBanner();   // built hidden
    ~HouseBanner();  // gone, and the room it took given back
    HouseBanner(const HouseBanner&) = delete;
    HouseBanner& operator=(const HouseBanner&) = delete;

    void Show();
    void Hide();
    bool shown() const;
    // Keeps the inset right after the screen changed size.
    void Refresh() const;

    // The strip's height in pixels on the current screen.
    static int HeightPixels();
    eng::GameObject* object() const;

private:
    eng::Ref<eng::GameObject> root_;
};

}  // namespace sdk
