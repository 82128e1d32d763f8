/*
 * Draws the bonus-level scenes as lists of coloured signed-distance shapes, where a negative
 * distance means inside. Register leaves a builder in the sprite library for each name in kEntries
 * that is still free; when a builder runs, Build gets the scene's list from LayersOf and has
 * LayeredArt::Paint turn it into a texture. The scene functions share helpers that append to the
 * list they are given. Later layers cover earlier ones, so the order of calls is the depth order:
 * backdrop first, nearest things last.
 */
#include "content/art/OfferStills.h"

#include "content/art/LayeredArt.h"
#include "content/art/SdfShapes.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vorn {
namespace {

using eng::Color;
using eng::Vec2;
using sdf::Box;
using sdf::Circle;
using sdf::Segment;
using Layers = std::vector<ArtLayer>;

// The picture size as floats, 366 by 256, which puts kHorizon at about 158.7.
constexpr float kW = OfferStills::kWidth, kH = OfferStills::kHeight;
// Where the field meets the far wall; the ground is below it (y grows upwards).
constexpr float kHorizon = kH * 0.62f;

const Color kSky{0.55f, 0.72f, 0.86f, 1};
const Color kGrass{0.50f, 0.64f, 0.40f, 1};
const Color kLane{0.60f, 0.70f, 0.46f, 1};
const Color kWall{0.93f, 0.45f, 0.60f, 1};
const Color kTeal{0.13f, 0.62f, 0.55f, 1};
const Color kSkin{0.93f, 0.76f, 0.62f, 1};
const Color kHair{0.10f, 0.08f, 0.08f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.05f, 0.04f, 0.08f, 1};
const Color kBlood{0.55f, 0.04f, 0.06f, 0.9f};
const Color kGun{0.16f, 0.17f, 0.19f, 1};
const Color kFlash{1.0f, 0.86f, 0.3f, 1};
const Color kGreenOutline{0.25f, 0.95f, 0.35f, 1};
const Color kFinish{0.90f, 0.15f, 0.20f, 1};

ArtLayer Fill(Color c) {
    // A constant distance far below zero counts as deep inside at every point, so this layer
    // covers the whole picture.
    return {[](Vec2) { return -1000.0f; }, c};
}

// Adds the backdrop. It must come before a scene's other layers, because the opaque sky covers
// every pixel and would hide whatever was there.
void Field(Layers& out) {
    out.push_back(Fill(kSky));
    // Negative below the horizon, so the grass fills everything from there down.
    out.push_back({[](Vec2 p) { return p.y - kHorizon; }, kGrass});
    // A lane narrowing to the wall, for depth.
    out.push_back({[](Vec2 p) {
                       // The lane is about 161 pixels wide at the bottom edge (0.44 of 366) and 44
                       // at the horizon (0.12 of 366).
                       return eng::SpriteFactory::PolygonDistance(
                           p, {{kW * 0.28f, 0}, {kW * 0.72f, 0}, {kW * 0.56f, kHorizon}, {kW * 0.44f, kHorizon}});
                   },
                   kLane});
    // The centre is 9 above the horizon and the half-height is 9, so the wall's foot sits exactly
    // on the horizon.
    out.push_back({[](Vec2 p) { return Box(p, {kW * 0.5f, kHorizon + 9}, {kW * 0.5f, 9}); }, kWall});
}

// A contestant seen from behind or the side, its feet at `feet`, `s` pixels tall; `stride` in -1..1 swings the
// legs and arms for running (0 stands).
void Figure(Layers& out, Vec2 feet, float s, float stride, Color suit, bool outlined = false) {
    // The joints are fractions of the height. The head's centre at 0.89 s plus its radius of 0.11
    // s brings the top of the figure to s.
    const Vec2 hip = feet + Vec2(0, s * 0.45f);
    const Vec2 neck = feet + Vec2(0, s * 0.78f);
    const Vec2 head = feet + Vec2(0, s * 0.89f);
    const float limb = s * 0.09f, swing = stride * s * 0.2f;
    // The shapes capture by value because they are evaluated only when the finished list is
    // painted, after this function's locals are gone.
    const auto body = [=](Vec2 p) {
        // The legs mirror each other about the hip, so the sign of stride shows only in the arms:
        // at 0.8 the hands end 0.26 s from the middle, at -0.8 only 0.06 s.
        const float legs = std::min(Segment(p, hip, feet + Vec2(swing, 0)), Segment(p, hip, feet - Vec2(swing, 0)));
        const float arms = std::min(Segment(p, neck, hip + Vec2(-swing - s * 0.1f, s * 0.05f)),
                                    Segment(p, neck, hip + Vec2(swing + s * 0.1f, s * 0.05f)));
        // Subtracting a half-width turns each bare line into a rounded bar; the smallest distance
        // joins them into one silhouette.
        return std::min({legs - limb * 0.5f, arms - limb * 0.45f, Segment(p, hip, neck) - s * 0.11f});
    };
    if (outlined) {
        // The same silhouette, head included, grown by 0.05 s. It goes in before the body, so only
        // a rim stays visible, 6 pixels wide for a figure of 120.
        out.push_back({[=](Vec2 p) { return std::min(body(p), Circle(p, head, s * 0.11f)) - s * 0.05f; },
                       kGreenOutline});
    }
    out.push_back({body, suit});
    out.push_back({[=](Vec2 p) { return Circle(p, head, s * 0.11f); }, kSkin});
    // The maximum keeps the part of the disc above a line just under the head's centre. The radius
    // is slightly larger than the skin's, so no skin shows round the hair.
    out.push_back({[=](Vec2 p) { return std::max(Circle(p, head, s * 0.115f), head.y - s * 0.02f - p.y); }, kHair});
}

// One lying where it fell, in its pool.
void Fallen(Layers& out, Vec2 at, float s) {
    out.push_back({[=](Vec2 p) {
                       // Dividing y by 0.35 flattens the circle into an ellipse: for s = 70 it
                       // reaches 31.5 pixels sideways and about 11 up and down. The stretched
                       // distance grows too fast vertically, so the result is scaled by 0.35 to
                       // bring it back to pixels there.
                       const Vec2 q = (p - at) / Vec2(1, 0.35f);
                       return (glm::length(q) - s * 0.45f) * 0.35f;
                   },
                   kBlood});
    out.push_back({[=](Vec2 p) { return Segment(p, at - Vec2(s * 0.35f, 0), at + Vec2(s * 0.2f, 0)) - s * 0.08f; },
                   kTeal});
    out.push_back({[=](Vec2 p) { return Circle(p, at + Vec2(s * 0.32f, 0), s * 0.09f); }, kHair});
}

// Draws a ring and four ticks, all 3 pixels wide. The ticks run from 0.45 r to 1.3 r, so with r =
// 20 they cross the ring from 9 to 26 pixels out and leave the centre open.
void Crosshair(Layers& out, Vec2 c, float r) {
    out.push_back({[=](Vec2 p) {
                       const float ring = std::abs(Circle(p, c, r)) - 1.5f;
                       const float ticks =
                           std::min({Segment(p, c + Vec2(r * 0.45f, 0), c + Vec2(r * 1.3f, 0)),
                                     Segment(p, c - Vec2(r * 0.45f, 0), c - Vec2(r * 1.3f, 0)),
                                     Segment(p, c + Vec2(0, r * 0.45f), c + Vec2(0, r * 1.3f)),
                                     Segment(p, c - Vec2(0, r * 0.45f), c - Vec2(0, r * 1.3f))}) -
                           1.5f;
                       return std::min(ring, ticks);
                   },
                   kWhite});
}

Layers MassKill() {
    Layers out;
    Field(out);
    // The runners go from far to near: their feet drop from 22 to 70 pixels below the horizon
    // while their height grows from 30 to 64, so a nearer one overlaps a farther one.
    Figure(out, {kW * 0.47f, kHorizon - 22}, 30, 0.8f, kTeal);
    Figure(out, {kW * 0.62f, kHorizon - 30}, 36, -0.7f, kTeal);
    Figure(out, {kW * 0.33f, kHorizon - 40}, 44, 0.6f, kTeal);
    Figure(out, {kW * 0.74f, kHorizon - 58}, 56, 0.9f, kTeal);
    Figure(out, {kW * 0.20f, kHorizon - 70}, 64, -0.8f, kTeal);
    Fallen(out, {kW * 0.50f, 62}, 70);
    Fallen(out, {kW * 0.82f, 96}, 52);
    // The machine gun from behind the shoulder, its barrel towards the middle, firing.
    const Vec2 muzzle{kW * 0.60f, 78};
    out.push_back({[=](Vec2 p) {
                       // The barrel starts below the picture's bottom edge, which keeps its
                       // rounded rear end out of sight.
                       const float barrel = Segment(p, {kW * 0.86f, -10}, muzzle) - 9;
                       const float body = Box(p, {kW * 0.9f, 10}, {38, 34}, 8);
                       return std::min(barrel, body);
                   },
                   kGun});
    // The star's corners are offsets from the muzzle, so it moves with the gun; it comes after the
    // gun to lie over the barrel's end.
    out.push_back({[=](Vec2 p) {
                       return eng::SpriteFactory::PolygonDistance(
                           p, {muzzle + Vec2(-26, 8), muzzle + Vec2(-6, 4), muzzle + Vec2(-4, 24), muzzle + Vec2(4, 6),
                               muzzle + Vec2(22, 10), muzzle + Vec2(6, -4), muzzle + Vec2(-8, -16),
                               muzzle + Vec2(-8, -2)});
                   },
                   kFlash});
    // The x of 0.62 kW is the second runner's, so the two have to move together.
    Crosshair(out, {kW * 0.62f, kHorizon - 4}, 20);  // on a runner, clear of the play button in the middle
    return out;
}

Layers RedLightAsGamer() {
    Layers out;
    Field(out);
    // The doll at the far end, and the line in front of her.
    const Vec2 doll{kW * 0.5f, kHorizon + 4};
    out.push_back({[=](Vec2 p) {
                       return eng::SpriteFactory::PolygonDistance(
                           p, {doll + Vec2(-24, 0), doll + Vec2(24, 0), doll + Vec2(9, 52), doll + Vec2(-9, 52)});
                   },
                   Color(0.98f, 0.55f, 0.15f, 1)});
    out.push_back({[=](Vec2 p) { return Circle(p, doll + Vec2(0, 64), 14); }, Color(0.98f, 0.85f, 0.25f, 1)});
    // A stripe 5 pixels thick across the full width. It precedes the figures because they stand in
    // front of it: one with its feet 40 below the horizon and 36 tall reaches up past the line at
    // 14 below.
    out.push_back({[](Vec2 p) { return std::abs(p.y - (kHorizon - 14)) - 2.5f; }, kFinish});
    Figure(out, {kW * 0.30f, kHorizon - 40}, 36, 0, kTeal);
    Figure(out, {kW * 0.68f, kHorizon - 46}, 40, 0, kTeal);
    Figure(out, {kW * 0.16f, kHorizon - 70}, 52, 0, kTeal);
    Figure(out, {kW * 0.84f, kHorizon - 76}, 56, 0, kTeal);
    // The player, close, outlined, mid-stride.
    Figure(out, {kW * 0.5f, 8}, 120, 0.5f, kTeal, true);
    // With feet at 8 and a height of 120, the player's torso runs from y = 62 to about 102, so the
    // patch at 74 lies on it. These numbers don't follow the figure if it is moved.
    out.push_back({[](Vec2 p) { return Box(p, {kW * 0.5f, 74}, {11, 6}, 2); }, kWhite});  // the back's number patch
    // The light bar at the top, two thirds red.
    out.push_back({[](Vec2 p) { return Box(p, {kW * 0.5f, kH - 16}, {kW * 0.3f, 7}, 7); }, Color(0, 0, 0, 0.45f)});
    // The dark bar spans 0.2 to 0.8 of the width and the red one 0.2 to 0.6, so their left ends
    // line up.
    out.push_back({[](Vec2 p) { return Box(p, {kW * 0.4f, kH - 16}, {kW * 0.2f, 5}, 5); }, kFinish});
    return out;
}

// The shape pressed into the cookie: a star, or a hexagon for the honeycomb.
float Shape(Vec2 p, Vec2 c, float r, bool honeycomb) {
    std::vector<Vec2> points;
    const int corners = honeycomb ? 6 : 10;
    for (int i = 0; i < corners; ++i) {
        // Starts at a quarter turn, so corner 0 points straight up; the next is 36 degrees on for
        // the star and 60 for the hexagon.
        const float a = std::numbers::pi_v<float> * (0.5f + 2.0f * static_cast<float>(i) / corners);
        // The hexagon keeps every corner at r, while the star pulls each odd corner in to 0.45 r.
        const float radius = honeycomb || i % 2 == 0 ? r : r * 0.45f;
        points.emplace_back(c + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return eng::SpriteFactory::PolygonDistance(p, points);
}

Layers CookieAsGamer(bool honeycomb) {
    Layers out;
    const Vec2 c{kW * 0.47f, kH * 0.47f};
    const float r = kH * 0.42f;
    out.push_back(Fill(Color(0.36f, 0.24f, 0.16f, 1)));  // the table
    out.push_back({[=](Vec2 p) { return Circle(p, c, r + 10); }, Color(0.70f, 0.72f, 0.76f, 1)});  // the tin
    out.push_back({[=](Vec2 p) { return Circle(p, c, r); }, Color(0.86f, 0.64f, 0.34f, 1)});
    // The pressed outline; the pieces carved off already show the tin through the gap.
    out.push_back({[=](Vec2 p) { return std::abs(Shape(p, c, r * 0.62f, honeycomb)) - 2.5f; },
                   Color(0.62f, 0.40f, 0.18f, 1)});
    out.push_back({[=](Vec2 p) {
                       // A band 12 pixels wide along the same outline covers the 5-pixel pressed
                       // line. It has the tin's colour, so the cookie looks cut through there.
                       const float ring = std::abs(Shape(p, c, r * 0.62f, honeycomb)) - 6;
                       // Keeps the band only where dx + 0.2 dy is positive, a slightly tilted cut
                       // through the centre: a point 20 straight above it is in, one 20 straight
                       // below is out.
                       return std::max(ring, -(p.x - c.x) - (p.y - c.y) * 0.2f);  // the right-hand side is free
                   },
                   Color(0.70f, 0.72f, 0.76f, 1)});
    // The needle in the hand, its tip on the edge.
    const Vec2 tip = c + Vec2(-r * 0.55f, r * 0.2f);
    out.push_back({[=](Vec2 p) { return Segment(p, tip, tip + Vec2(-70, 110)) - 2; }, Color(0.85f, 0.87f, 0.9f, 1)});
    out.push_back({[=](Vec2 p) { return Circle(p, tip + Vec2(-64, 104), 30); }, kSkin});
    out.push_back({[=](Vec2 p) { return std::abs(Circle(p, tip, 9)) - 1.5f; }, kFlash});  // the shake's glint
    return out;
}

Layers LayersOf(OfferStills::Still still) {
    switch (still) {
        case OfferStills::Still::MassKill: return MassKill();
        case OfferStills::Still::RedLightAsGamer: return RedLightAsGamer();
        case OfferStills::Still::CookieAsGamer: return CookieAsGamer(false);
        case OfferStills::Still::HoneycombAsGamer: return CookieAsGamer(true);
    }
    // Reached only by a value outside the enum; with no layers the picture stays transparent.
    return {};
}

}  // namespace

void OfferStills::Register() {
    for (const Entry& entry : kEntries) {
        std::string name(entry.spriteName);
        // The library is asked only while Register runs, so art meant to win must be there by
        // then.
        if (eng::SpriteLibrary::Has(name)) continue;  // drawn art wins
        // The builder owns copies of the name and the still, since it can run after this loop's
        // locals are gone.
        eng::SpriteLibrary::Register(name, [name, still = entry.still] { return Build(name, still); });
    }
}

// Names that share a still, such as "Video_MassKill" and "Video_MassKill_ios", are each painted
// separately.
eng::SpriteHandle OfferStills::Build(std::string_view name, Still still) {
    return eng::Sprite::FromTexture(std::string(name), LayeredArt::Paint(kWidth, kHeight, LayersOf(still)));
}

}  // namespace vorn
