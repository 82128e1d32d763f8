/*
 * Draws random floats and vectors from ranges whose two ends may come in either order, with one
 * separate draw per component.
 */
#include "game/combat/util/VectorExtensions.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace vorn {

namespace {
// A range of (5, 2) draws between 2 and 5.
float Between(float a, float b) { return eng::Random::Float(std::min(a, b), std::max(a, b)); }
}  // namespace

eng::Vec3 VectorExtensions::RandomBetween(const eng::Vec3& min, const eng::Vec3& max) {
    return {Between(min.x, max.x), Between(min.y, max.y), Between(min.z, max.z)};
}

float VectorExtensions::GetRandom(const eng::Vec2& range) { return Between(range.x, range.y); }

}  // namespace vorn
