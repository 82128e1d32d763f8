#pragma once
// The one random generator, so a seed reproduces a run. Ranges are inclusive
// at both ends: Int(0, 2) gives 0, 1 or 2; Float(0.1f, 1) a value in [0.1, 1].
#include "engine/math/Types.h"

#include <cstdint>

namespace eng {

class Random {
public:
    static void Seed(uint32_t seed);
    static int Int(int minInclusive, int maxInclusive);
    static float Float(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static bool Chance(float probability);
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Vec2 InsideUnitCircle();
};

}  // namespace eng
