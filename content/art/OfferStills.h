#pragma once
// The stills the bonus-level offer shows in its video frame: one drawn picture of each bonus level, registered in
// the sprite library under the names the offers' assets give for their sample videos ("Video_MassKill", ...),
// unless drawn art of that name is there already. Each is drawn on first use.
#include "engine/ui/Sprite.h"

#include <string_view>

namespace vorn {

class OfferStills {
public:
    // The video frame's proportions, at half its size on the offer card.
    static constexpr int kWidth = 366, kHeight = 256;

    enum class Still { MassKill, RedLightAsGamer, CookieAsGamer, HoneycombAsGamer };
    struct Entry {
        std::string_view spriteName;
        Still still;
    };
    // Every sample video an offer names, and its still.
    static constexpr Entry kEntries[] = {
        {"Video_MassKill", Still::MassKill},
        {"Video_MassKill_ios", Still::MassKill},
        {"Video_RedLightAsGamer", Still::RedLightAsGamer},
        {"Video_RedLightAsGamer_ios", Still::RedLightAsGamer},
        {"Video_CookieAsGamer", Still::CookieAsGamer},
        {"Video_CookieAsGamer_ios", Still::HoneycombAsGamer},
    };

    static void Register();
    static eng::SpriteHandle Build(std::string_view name, Still still);
};

}  // namespace vorn
