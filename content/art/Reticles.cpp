#include "content/art/Reticles.h"

#include "engine/math/Mathf.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace vorn {
namespace {

using eng::Vec2;
using Shape = std::function<float(Vec2)>;  // signed distance in pixels from the sprite's centre; < 0 inside

constexpr float kHalf = Reticles::kSize * 0.5f;
constexpr float kRim = 240;  // the outer radius most reticles draw to, a few pixels inside the edge

float Disc(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

float Ring(Vec2 p, float r, float thickness) { return std::abs(glm::length(p) - r) - thickness * 0.5f; }

float Segment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - thickness * 0.5f;
}

float Outline(float distance, float thickness) { return std::abs(distance) - thickness * 0.5f; }

float Box(Vec2 p, Vec2 c, Vec2 half) {
    const Vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

// Folds the plane onto the first octant's side of the +x axis: one stroke along +x draws all four axes.
Vec2 FoldAxes(Vec2 p) {
    const Vec2 a = glm::abs(p);
    return {std::max(a.x, a.y), std::min(a.x, a.y)};
}

// Turns the point onto the nearest of `count` spokes starting at `startDegrees`, so one spoke along +x draws
// them all.
Vec2 FoldSpokes(Vec2 p, int count, float startDegrees, int* spoke = nullptr) {
    const float step = 2 * eng::Mathf::PI / static_cast<float>(count);
    const float start = startDegrees * eng::Mathf::Deg2Rad;
    const float k = std::round((std::atan2(p.y, p.x) - start) / step);
    if (spoke != nullptr) *spoke = ((static_cast<int>(k) % count) + count) % count;
    const float a = -(start + k * step);
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

float Union(std::initializer_list<float> distances) { return std::min(distances); }

// Crosshair: thin wires with mil-dots every 30 pixels, heavy posts outside, a ring round it all.
float Target(Vec2 p) {
    const Vec2 q = FoldAxes(p);
    float dots = 1e9f;
    for (int k = 1; k <= 4; ++k) dots = std::min(dots, Disc(q, {30.0f * static_cast<float>(k), 0}, 5));
    return Union({Ring(p, kRim, 6), Segment(q, {150, 0}, {236, 0}, 14), Segment(q, {12, 0}, {150, 0}, 3), dots});
}

// A bat in flight drawn in outline: ears, a scalloped wing edge and a pointed tail, over a centre dot.
float Bat(Vec2 p) {
    static const std::vector<Vec2> polygon = [] {
        const std::vector<Vec2> half = {{0, 26},  {14, 48},   {20, 22},  {60, 40},  {150, 70}, {190, 20},
                                        {150, 0}, {120, -36}, {90, -10}, {60, -46}, {34, -16}, {0, -62}};
        std::vector<Vec2> all = half;
        for (auto it = half.rbegin() + 1; it != half.rend() - 1; ++it) all.push_back({-it->x, it->y});
        return all;
    }();
    return Union({Outline(eng::SpriteFactory::PolygonDistance(p, polygon), 7), Disc(p, {0, 0}, 5)});
}

// A naval sight: a heavy bezel, a compass scale every 15 degrees (long every 45), and a short cross.
float Nimitz(Vec2 p) {
    int spoke = 0;
    const Vec2 s = FoldSpokes(p, 24, 0, &spoke);
    const float tick = spoke % 3 == 0 ? Segment(s, {120, 0}, {200, 0}, 5) : Segment(s, {172, 0}, {200, 0}, 3);
    const Vec2 q = FoldAxes(p);
    return Union({Ring(p, 228, 16), Ring(p, 200, 3), tick, Segment(q, {18, 0}, {90, 0}, 3), Disc(p, {0, 0}, 3)});
}

// A striped pool ball: the ball, its number circle in the middle and the two edges of the stripe.
float Pool(Vec2 p) {
    constexpr float ball = 236, stripe = 110;
    const float chordEnd = std::sqrt(ball * ball - stripe * stripe);
    const Vec2 q(p.x, std::abs(p.y));
    return Union(
        {Ring(p, ball, 8), Ring(p, 70, 6), Segment(q, {-chordEnd, stripe}, {chordEnd, stripe}, 6), Disc(p, {0, 0}, 5)});
}

// Four corner brackets round a small cross.
float Quad(Vec2 p) {
    const Vec2 a = glm::abs(p);
    const float bracket = Union({Segment(a, {160, 160}, {160, 90}, 10), Segment(a, {160, 160}, {90, 160}, 10)});
    return Union({bracket, Segment(FoldAxes(p), {8, 0}, {34, 0}, 3)});
}

// Radar rings and a cross; the sweep is drawn separately, fainter.
float Radar(Vec2 p) {
    const float sweepAngle = 55 * eng::Mathf::Deg2Rad;
    const Vec2 sweepEnd = Vec2(std::cos(sweepAngle), std::sin(sweepAngle)) * kRim;
    return Union({Ring(p, kRim, 4), Ring(p, 180, 3), Ring(p, 120, 3), Ring(p, 60, 3),
                  Segment(FoldAxes(p), {0, 0}, {kRim, 0}, 2), Segment(p, {0, 0}, sweepEnd, 6)});
}

// The wedge trailing the sweep line.
float RadarSweep(Vec2 p) {
    const float a = std::atan2(p.y, p.x) * eng::Mathf::Rad2Deg;
    const float angular = std::max(25 - a, a - 55) * eng::Mathf::Deg2Rad * glm::length(p);  // pixels, roughly
    return std::max(glm::length(p) - kRim, angular);
}

// The contest's three marks in a row: circle, triangle, square.
float Vorn(Vec2 p) {
    const std::vector<Vec2> triangle = {{-62, -50}, {62, -50}, {0, 62}};
    return Union({Outline(Disc(p, {-160, 0}, 58), 9), Outline(eng::SpriteFactory::PolygonDistance(p, triangle), 9),
                  Outline(Box(p, {160, 0}, {54, 54}), 9), Disc(p, {0, 0}, 4)});
}

// Three spokes a third of a turn apart, one pointing up, inside a thin ring.
float Triad(Vec2 p) {
    const Vec2 s = FoldSpokes(p, 3, 90);
    return Union({Segment(s, {34, 0}, {222, 0}, 7), Ring(p, kRim, 4), Disc(p, {0, 0}, 5)});
}

struct Design {
    Aim_Id id;
    Shape shape;
    Shape faint;  // a second layer drawn at kFaintAlpha, or none
};

constexpr float kFaintAlpha = 0.3f;

const std::array<Design, Reticles::kCount>& Designs() {
    static const std::array<Design, Reticles::kCount> designs = {{
        {Aim_Id::Target, Target, nullptr},
        {Aim_Id::Bat, Bat, nullptr},
        {Aim_Id::Nimitz, Nimitz, nullptr},
        {Aim_Id::Pool, Pool, nullptr},
        {Aim_Id::Quad, Quad, nullptr},
        {Aim_Id::Radar, Radar, RadarSweep},
        {Aim_Id::Vorn, Vorn, nullptr},
        {Aim_Id::Triad, Triad, nullptr},
    }};
    return designs;
}

eng::TextureHandle Draw(const Shape& shape, float alpha) {
    return eng::SpriteFactory::Rasterize(
        Reticles::kSize, Reticles::kSize, [&](Vec2 texel) { return shape(texel - Vec2(kHalf)); },
        eng::Color(1, 1, 1, alpha));
}

// Keeps the stronger alpha of the two layers per texel; both are white.
void Merge(eng::Texture& into, const eng::Texture& layer) {
    for (int y = 0; y < into.height(); ++y) {
        uint8_t* row = into.Row(y);
        const uint8_t* other = layer.pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(layer.width()) * 4;
        for (int x = 0; x < into.width(); ++x) row[x * 4 + 3] = std::max(row[x * 4 + 3], other[x * 4 + 3]);
    }
    into.MarkChanged();
}

}  // namespace

std::string Reticles::SpriteName(Aim_Id id) { return "Reticle_" + kAimIdNames.Name(id); }

eng::SpriteHandle Reticles::Build(Aim_Id id) {
    for (const Design& design : Designs()) {
        if (design.id != id) continue;
        eng::TextureHandle texture = Draw(design.shape, 1);
        if (design.faint) Merge(*texture, *Draw(design.faint, kFaintAlpha));
        return eng::Sprite::FromTexture(SpriteName(id), std::move(texture));
    }
    return nullptr;
}

void Reticles::Register() {
    for (const Design& design : Designs()) {
        const std::string name = SpriteName(design.id);
        if (eng::SpriteLibrary::Has(name)) continue;
        eng::SpriteLibrary::Register(name, [id = design.id] { return Build(id); });
    }
}

}  // namespace vorn
