#pragma once
// Where things stand on the range; the tests aim at the same places.
#include "engine/math/Types.h"

#include <array>

namespace vorn {

struct RangeLayout {
    // The soldier's post: a tower at the south edge looking north (+Z).
    static inline const eng::Vec3 kTowerBase{0, 0, -6};
    static constexpr float kTowerHeight = 3.5f;  // low enough that the field sits in the first view
    // Standing contestants, near to far: a sniper's easy, fair and hard shots.
    static inline const std::array<eng::Vec3, 4> kStanding{{{-3, 0, 12}, {4, 0, 22}, {-7, 0, 34}, {2, 0, 48}}};
    // The one behind a wall: only its head shows over the top.
    static inline const eng::Vec3 kCovered{8, 0, 18};
    static inline const eng::Vec3 kWallCentre{8, 0.7f, 16.8f};
    static inline const eng::Vec3 kWallSize{3, 1.4f, 0.4f};
    // Walkers pace between two points each, across the line of fire.
    struct Walk {
        eng::Vec3 from, to;
    };
    static inline const std::array<Walk, 3> kWalks{{{{-12, 0, 16}, {10, 0, 16}},
                                                    {{12, 0, 28}, {-12, 0, 28}},
                                                    {{-10, 0, 40}, {10, 0, 40}}}};
    static inline const eng::Vec3 kGuard{-10, 0, 24};
    static constexpr float kFieldHalfSize = 40;
    // The fallen lie this long, then a fresh contestant takes their place.
    static constexpr float kRespawnSeconds = 5;
};

}  // namespace vorn
