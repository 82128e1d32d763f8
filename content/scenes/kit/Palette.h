#pragma once
// The game's named colours, shared by scene builders and the screens' prefabs. A colour that only one prefab
// draws (a doll's dress, a rifle's stock) stays with that prefab; what two places paint, or a new level will
// want to match, lives here. Header only: the prefabs below the kit read it too.
#include "engine/math/Types.h"

namespace vorn {

struct Palette {
    // Fields and props.
    static constexpr eng::Color kConcrete{0.62f, 0.63f, 0.66f, 1};  // posts, towers, bare ground
    static constexpr eng::Color kStartPaint{0.95f, 0.95f, 0.92f, 1};
    static constexpr eng::Color kCourtyardSand{0.86f, 0.76f, 0.56f, 1};
    static constexpr eng::Color kCourtyardPink{0.93f, 0.55f, 0.66f, 1};  // the courtyard's walls
    static constexpr eng::Color kCourtyardLane{0.80f, 0.70f, 0.50f, 1};
    static constexpr eng::Color kMeadowGrass{0.50f, 0.64f, 0.40f, 1};
    static constexpr eng::Color kMeadowSky{0.55f, 0.72f, 0.86f, 1};  // the meadow's walls
    static constexpr eng::Color kMeadowLane{0.60f, 0.70f, 0.46f, 1};
    static constexpr eng::Color kRangeGrass{0.55f, 0.66f, 0.42f, 1};
    static constexpr eng::Color kRangeSand{0.86f, 0.78f, 0.60f, 1};
    static constexpr eng::Color kRangePink{0.93f, 0.45f, 0.60f, 1};  // the range's walls and barrier
    static constexpr eng::Color kCrate{0.70f, 0.50f, 0.28f, 1};
    static constexpr eng::Color kArenaSand{0.86f, 0.76f, 0.58f, 1};    // the crowd scene's ground
    static constexpr eng::Color kArenaPillar{0.93f, 0.36f, 0.55f, 1};  // and its obstacles

    // Fog: a light haze that the far end of a field fades into.
    static constexpr eng::Color kMist{0.82f, 0.85f, 0.88f, 1};  // the red-light field's meadow
    static constexpr eng::Color kRangeHaze{0.80f, 0.85f, 0.90f, 1};

    // Screens.
    static constexpr eng::Color kWhite{1, 1, 1, 1};
    static constexpr eng::Color kInk{0.05f, 0.04f, 0.08f, 0.9f};        // outlines and text shadows
    static constexpr eng::Color kGuardPink{0.93f, 0.2f, 0.45f, 1};      // the accent: the guards' suits
    static constexpr eng::Color kTeal{0.13f, 0.62f, 0.55f, 1};          // the contestants' tracksuits, for "on"
    static constexpr eng::Color kGold{1.0f, 0.82f, 0.25f, 1};           // coins and rewards
    static constexpr eng::Color kActionYellow{1.0f, 0.86f, 0.2f, 1};    // praise words
    static constexpr eng::Color kGlass{0.04f, 0.04f, 0.07f, 0.6f};      // dark glass behind controls
    static constexpr eng::Color kHudGlass{0.04f, 0.04f, 0.07f, 0.55f};  // lighter, behind in-level counters
    static constexpr eng::Color kPanelBody{0.1f, 0.09f, 0.14f, 0.97f};  // the opaque body of a panel
};

}  // namespace vorn
