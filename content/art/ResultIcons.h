#pragma once
// The small drawn sprites of the screens after a level. Each is drawn once, on first use, and shared.
#include "engine/ui/Sprite.h"

namespace vorn {

class ResultIcons {
public:
    static constexpr int kSize = 128;

    // A screen with a play triangle cut out of it: the mark of a rewarded video.
    static eng::SpriteHandle AdvertBadge();
    static eng::SpriteHandle Cross();
    static eng::SpriteHandle PlayTriangle();
    // The progress bar's fill: a capsule of the bar's own proportions, so it is drawn whole, not sliced.
    static eng::SpriteHandle BarFill();
    // The outline of a rounded rectangle, drawn sliced like the panels (a new sprite each call).
    static eng::SpriteHandle RoundedFrame(float radius, float thickness);
};

}  // namespace vorn
