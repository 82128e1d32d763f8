/*
 * Draws each icon from a function that gives the signed distance, in pixels, from a point to the
 * shape's edge: negative inside, positive outside, with y growing upwards.
 * SpriteFactory::Rasterize turns those distances into texture coverage. Shapes are joined by
 * taking the minimum of their distances, and one is cut out of another by taking the maximum with
 * its negated distance. Each public method draws on its first call and keeps the sprite in a
 * function-local static, so later calls return the same handle.
 */
#include "content/scenes/shell/MenuIcons.h"

#include "engine/math/Mathf.h"
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

namespace vorn {
namespace {

using eng::SpriteFactory;
using eng::Vec2;

constexpr float kS = MenuIcons::kIconSize;
constexpr float kStroke = kS * 0.11f;  // line icons share one stroke weight

// The projection onto the line is clamped to the segment, so past an end the distance is to the
// end point, which gives strokes round caps. The two points must differ, or this divides by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// half is the half-extent on each axis. With half (10, 10), a point (13, 14) off centre gives q
// (3, 4) and distance 5; at (4, 7) q is (-6, -3) and the distance is -3.
float Box(Vec2 p, Vec2 centre, Vec2 half) {
    const Vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

// A stroke along an open polyline given in unit coordinates.
float Polyline(Vec2 p, const std::vector<Vec2>& unitPoints) {
    float d = 1e30f;
    for (size_t i = 1; i < unitPoints.size(); ++i) d = std::min(d, Segment(p, unitPoints[i - 1] * kS, unitPoints[i] * kS));
    return d - kStroke * 0.5f;
}

std::vector<Vec2> Scaled(std::vector<Vec2> unitPoints) {
    for (Vec2& v : unitPoints) v *= kS;
    return unitPoints;
}

eng::SpriteHandle Draw(const char* name, int width, int height, const SpriteFactory::Sdf& sdf) {
    return eng::Sprite::FromTexture(name, SpriteFactory::Rasterize(width, height, sdf));
}

eng::SpriteHandle Icon(const char* name, const SpriteFactory::Sdf& sdf) {
    return Draw(name, MenuIcons::kIconSize, MenuIcons::kIconSize, sdf);
}

// A body with eight square teeth and a hole.
float GearDistance(Vec2 p) {
    constexpr int kTeeth = 8;
    const Vec2 q = p - Vec2(kS * 0.5f);
    const float body = kS * 0.33f;
    float d = glm::length(q) - body;
    for (int k = 0; k < kTeeth; ++k) {
        const float a = static_cast<float>(k) * 2 * eng::Mathf::PI / kTeeth;
        // Turning the point back by the tooth's angle lets one box on the x axis serve for all
        // eight teeth. That box starts 39.7 pixels out, inside the body's 42.2, so no gap shows at
        // the root.
        const Vec2 u(q.x * std::cos(a) + q.y * std::sin(a), -q.x * std::sin(a) + q.y * std::cos(a));
        d = std::min(d, Box(u, Vec2(body + kS * 0.07f, 0), Vec2(kS * 0.09f, kS * 0.075f)) - kS * 0.012f);
    }
    return std::max(d, -(glm::length(q) - kS * 0.14f));
}

float NoteDistance(Vec2 p) {
    const Vec2 heads[] = {{0.3f, 0.24f}, {0.72f, 0.32f}};
    float d = 1e30f;
    for (Vec2 h : heads) {
        const Vec2 e = (p - h * kS) / Vec2(1.25f, 1);  // heads lie a little wider than tall
        d = std::min(d, glm::length(e) - kS * 0.12f);
        // The stems' outer edges line up with the beam's ends: 0.3 + 0.11 - 0.035 = 0.375 and 0.72
        // + 0.11 + 0.035 = 0.865.
        d = std::min(d, Box(p, Vec2(h.x + 0.11f, h.y + 0.32f) * kS, Vec2(0.035f, 0.32f) * kS));
    }
    const std::vector<Vec2> beam = Scaled({{0.375f, 0.84f}, {0.865f, 0.92f}, {0.865f, 0.78f}, {0.375f, 0.70f}});
    return std::min(d, SpriteFactory::PolygonDistance(p, beam));
}

float DropDistance(Vec2 p) {
    const float round = glm::length(p - Vec2(0.5f, 0.36f) * kS) - kS * 0.27f;
    // The triangle's base corners lie 0.25 to each side of the middle, just inside the circle,
    // which reaches 0.26 each way at that height, so they do not stick out.
    const std::vector<Vec2> tip = Scaled({{0.25f, 0.43f}, {0.75f, 0.43f}, {0.5f, 0.95f}});
    return std::min(round, SpriteFactory::PolygonDistance(p, tip));
}

// Turns a filled shape into a band of kStroke centred on its edge: about 7 pixels to each side
// count as inside, and the middle becomes empty.
float OutlineOf(float distance) { return std::abs(distance) - kStroke * 0.5f; }

}  // namespace

eng::SpriteHandle MenuIcons::Gear() {
    static const eng::SpriteHandle sprite = Icon("MenuGear", &GearDistance);
    return sprite;
}

eng::SpriteHandle MenuIcons::Tick() {
    static const eng::SpriteHandle sprite =
        Icon("MenuTick", [](Vec2 p) { return Polyline(p, {{0.16f, 0.52f}, {0.4f, 0.27f}, {0.84f, 0.74f}}); });
    return sprite;
}

eng::SpriteHandle MenuIcons::Back() {
    static const eng::SpriteHandle sprite =
        Icon("MenuBack", [](Vec2 p) { return Polyline(p, {{0.6f, 0.18f}, {0.3f, 0.5f}, {0.6f, 0.82f}}); });
    return sprite;
}

eng::SpriteHandle MenuIcons::Play() {
    static const eng::SpriteHandle sprite = Icon("MenuPlay", [](Vec2 p) {
        return SpriteFactory::PolygonDistance(p, Scaled({{0.2f, 0.1f}, {0.9f, 0.5f}, {0.2f, 0.9f}})) - kS * 0.02f;
    });
    return sprite;
}

eng::SpriteHandle MenuIcons::Drop() {
    static const eng::SpriteHandle sprite = Icon("MenuDrop", &DropDistance);
    return sprite;
}

eng::SpriteHandle MenuIcons::Note() {
    static const eng::SpriteHandle sprite = Icon("MenuNote", &NoteDistance);
    return sprite;
}

eng::SpriteHandle MenuIcons::CircleMask() {
    static const eng::SpriteHandle sprite =
        Icon("MaskCircle", [](Vec2 p) { return OutlineOf(glm::length(p - Vec2(kS * 0.5f)) - kS * 0.4f); });
    return sprite;
}

eng::SpriteHandle MenuIcons::TriangleMask() {
    static const eng::SpriteHandle sprite = Icon("MaskTriangle", [](Vec2 p) {
        return OutlineOf(SpriteFactory::PolygonDistance(p, Scaled({{0.08f, 0.14f}, {0.92f, 0.14f}, {0.5f, 0.88f}})));
    });
    return sprite;
}

eng::SpriteHandle MenuIcons::SquareMask() {
    static const eng::SpriteHandle sprite =
        Icon("MaskSquare", [](Vec2 p) { return OutlineOf(Box(p, Vec2(kS * 0.5f), Vec2(kS * 0.37f))); });
    return sprite;
}

// Coverage is 0.5 - distance, so a "distance" of 0.5 - alpha draws that alpha: a smooth fall-off, not a shape.
eng::SpriteHandle MenuIcons::Shade(bool opaqueAtTop) {
    constexpr int kHeight = 128;
    const auto draw = [](bool up) {
        return Draw("MenuShade", 4, kHeight, [up](Vec2 p) {
            const float t = p.y / static_cast<float>(kHeight);
            // Halfway up, t is 0.5 and alpha is 0.25 in both directions; squaring keeps the clear
            // end faint for longer than a straight ramp would.
            const float alpha = up ? t * t : (1 - t) * (1 - t);
            return 0.5f - alpha;
        });
    };
    static const eng::SpriteHandle up = draw(true);
    static const eng::SpriteHandle down = draw(false);
    return opaqueAtTop ? up : down;
}

}  // namespace vorn
