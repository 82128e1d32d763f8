/*
 * Draws every value from one shared generator, so the order of calls matters as much as the seed.
 * The vector functions pick points in a box and redraw until one fits.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace eng {
namespace {

std::mt19937& engine() {
    // The fixed seed makes runs repeat even if Seed is not called.
    static std::mt19937 e(1);
    return e;
}

}  // namespace

void Random::Seed(uint32_t seed) { engine().seed(seed); }

int Random::Int(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

float Random::Float(float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    // uniform_real_distribution is half-open; scale a closed [0, 1] draw instead.
    const double unit = static_cast<double>(engine()()) / static_cast<double>(std::mt19937::max());
    // Float(2, 4) with unit 0.5 gives 3; the clamp stops rounding from leaving the range.
    return std::clamp(static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit), lo, hi);
}

float Random::Value() { return Float(0.0f, 1.0f); }

bool Random::Chance(float probability) { return Value() < probability; }

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Float(-1, 1), Float(-1, 1), Float(-1, 1));
        // Rejecting corners such as (1, 1, 0), whose sum is 2, keeps the density even.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A tiny vector has no reliable direction to scale up.
        if (len > 1e-4f) return p / len;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Float(-1, 1), Float(-1, 1));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace eng
