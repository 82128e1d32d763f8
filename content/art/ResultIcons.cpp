/*
 * Draws small icons from signed-distance shapes, rasterized without a colour of their own being
 * given here. The fixed icons sit in function-local statics, so the first call draws and later
 * calls return the same handle; RoundedFrame depends on its arguments and draws anew.
 */
#include "content/art/ResultIcons.h"

#include "content/art/SdfShapes.h"
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

namespace vorn {
namespace {

using eng::Vec2;
using Sdf = eng::SpriteFactory::Sdf;

eng::SpriteHandle Draw(const std::string& name, int size, const Sdf& sdf) {
    return eng::Sprite::FromTexture(name, eng::SpriteFactory::Rasterize(size, size, sdf));
}

}  // namespace

eng::SpriteHandle ResultIcons::AdvertBadge() {
    static const eng::SpriteHandle sprite = Draw("Result_Advert", kSize, [](Vec2 p) {
        constexpr float s = kSize;
        const float screen = sdf::Box(p, {s * 0.5f, s * 0.5f}, {s * 0.46f, s * 0.36f}, s * 0.1f);
        const float play = sdf::Triangle(p, {s * 0.4f, s * 0.32f}, {s * 0.4f, s * 0.68f}, {s * 0.68f, s * 0.5f});
        // The maximum with the negated triangle cuts it out of the screen.
        return std::max(screen, -play);
    });
    return sprite;
}

eng::SpriteHandle ResultIcons::Cross() {
    static const eng::SpriteHandle sprite = Draw("Result_Cross", kSize, [](Vec2 p) {
        constexpr float s = kSize, lo = s * 0.22f, hi = s * 0.78f;
        // Gives both strokes a half-width of about 9 pixels.
        return std::min(sdf::Segment(p, {lo, lo}, {hi, hi}), sdf::Segment(p, {lo, hi}, {hi, lo})) - s * 0.07f;
    });
    return sprite;
}

eng::SpriteHandle ResultIcons::PlayTriangle() {
    static const eng::SpriteHandle sprite = Draw("Result_Play", kSize, [](Vec2 p) {
        constexpr float s = kSize;
        return sdf::Triangle(p, {s * 0.3f, s * 0.18f}, {s * 0.3f, s * 0.82f}, {s * 0.84f, s * 0.5f});
    });
    return sprite;
}

eng::SpriteHandle ResultIcons::BarFill() {
    // The radius is half the height of 36, which makes the ends full half-circles.
    static const eng::SpriteHandle sprite = eng::SpriteFactory::RoundedRect(344, 36, 18);
    return sprite;
}

eng::SpriteHandle ResultIcons::RoundedFrame(float radius, float thickness) {
    // Leaves a straight stretch between the corners for slicing: radius 20 gives 48 pixels, 20 for
    // each border and 8 between.
    const int size = static_cast<int>(radius * 2 + 8);
    const Vec2 half(size * 0.5f);
    auto texture = eng::SpriteFactory::Rasterize(size, size, [=](Vec2 p) {
        const Vec2 q = glm::abs(p - half) - (half - Vec2(radius));
        const float box = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        // Inside only where box lies between -thickness and 0, so the line grows inwards from the
        // edge.
        return std::abs(box + thickness * 0.5f) - thickness * 0.5f;
    });
    return eng::Sprite::FromTexture("Result_Frame", texture, eng::Vec4(std::ceil(radius)));
}

}  // namespace vorn
