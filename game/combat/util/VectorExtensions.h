#pragma once
// Random values drawn from authored ranges.
#include "engine/math/Types.h"

namespace vorn {

class VectorExtensions {
public:
    // Each component uniform in [min component, max component]; a reversed pair still stays between the two.
    static eng::Vec3 RandomBetween(const eng::Vec3& min, const eng::Vec3& max);
    // Uniform in [range.x, range.y].
    static float GetRandom(const eng::Vec2& range);
};

}  // namespace vorn
