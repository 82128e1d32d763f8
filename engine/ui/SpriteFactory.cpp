/*
 * Draws shapes by evaluating a signed distance at each texel centre and turning it into alpha.
 * Each shape method builds a key from its parameters and hands Cached a lambda, which runs only
 * when that key is new. Most lambdas pass a distance function to Rasterize and wrap the texture
 * with Make; the coin blends several coloured layers itself. Equal parameters return the same
 * shared sprite, and the cache holds its handles for the life of the program.
 */
#include "engine/ui/SpriteFactory.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace eng {
namespace {

// The key must contain the shape's name and each parameter that alters the picture, or two
// different sprites would share one entry.
SpriteHandle Cached(const std::string& key, const std::function<SpriteHandle()>& make) {
    static std::map<std::string, SpriteHandle> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, make()).first;
    return it->second;
}

// Circle with diameter 64 gives "circle:64.000000". to_string writes six decimals, so values that
// differ only beyond those share a key.
std::string Key(const char* shape, std::initializer_list<float> values) {
    std::string key = shape;
    for (float v : values) {
        key += ':';  // appended in two steps: GCC 12 -O3 misreports ":" + to_string as overlapping
        key += std::to_string(v);
    }
    return key;
}

float CircleDistance(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// Folds the point into one quadrant and measures to a box shrunk by the radius, then subtracts the
// radius to round the corners. With half (10, 10) and radius 2, a point 12 to the right of the
// centre gives q = (4, -8) and a distance of 4 - 2 = 2. The min term supplies the negative
// distance inside.
float BoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - centre) - (half - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // Clamping t measures to the nearer end point beyond the segment, which is what gives Line its
    // round ends. The lower bound lets a zero-length segment act as a point.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner vertices: 5 points make 10 vertices, 36
        // degrees apart.
        const float a = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.emplace_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return out;
}

SpriteHandle Make(const std::string& name, TextureHandle texture, Vec4 border = Vec4(0)) {
    return Sprite::FromTexture(name, std::move(texture), border);
}

}  // namespace

// A ramp one texel wide centred on the edge: a distance of -0.5 or less gives 1, 0 gives 0.5, and
// 0.5 or more gives 0.
float SpriteFactory::Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float SpriteFactory::PolygonDistance(Vec2 p, const std::vector<Vec2>& poly) {
    float best = 1e30f;
    bool inside = false;
    // `j` trails `i` and starts at the last vertex, which closes the outline. An empty polygon
    // skips the loop and returns the huge starting distance, so it draws nothing.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        best = std::min(best, SegmentDistance(p, poly[j], poly[i]));
        const Vec2 a = poly[i], b = poly[j];
        // Even-odd test: each edge crossed to the right of the point flips `inside`. The first
        // condition also rules out horizontal edges, so the division never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
}

TextureHandle SpriteFactory::Rasterize(int width, int height, const Sdf& sdf, const Color& color) {
    auto t = std::make_shared<Texture>(width, height);
    for (int y = 0; y < t->height(); ++y) {
        uint8_t* row = t->Row(y);
        for (int x = 0; x < t->width(); ++x) {
            const float a = Coverage(sdf(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))) * color.a;
            uint8_t* px = row + x * 4;
            // The colour is written in full even where the alpha is zero; only the alpha channel
            // carries the shape.
            for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>(std::lround(color[i] * 255));
            px[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    t->MarkChanged();
    return t;
}

SpriteHandle SpriteFactory::RoundedRect(int w, int h, float radius) {
    return Cached(Key("rrect", {float(w), float(h), radius}), [=] {
        // Limits the radius to half the shorter side: 40 by 20 with radius 15 uses 10. The border
        // is then rounded up to whole pixels so the curve stays inside the unstretched corners.
        const float r = std::min({radius, w * 0.5f, h * 0.5f});
        const Vec2 half(w * 0.5f, h * 0.5f);
        const float b = std::ceil(r);
        return Make("RoundedRect", Rasterize(w, h, [=](Vec2 p) { return BoxDistance(p, half, half, r); }), Vec4(b));
    });
}

SpriteHandle SpriteFactory::Circle(int d) {
    return Cached(Key("circle", {float(d)}), [=] {
        // The half texel taken off the radius leaves room for the soft edge: for a diameter of 16
        // the circle has radius 7.5 and coverage reaches zero at 8, the texture's side.
        const float r = d * 0.5f;
        return Make("Circle", Rasterize(d, d, [=](Vec2 p) { return CircleDistance(p, Vec2(r), r - 0.5f); }));
    });
}

SpriteHandle SpriteFactory::Ring(int d, float thickness) {
    return Cached(Key("ring", {float(d), thickness}), [=] {
        // `mid` is the radius of the band's centre line. Diameter 32 with thickness 4 gives 13.5,
        // so the band runs from 11.5 to 15.5.
        const float r = d * 0.5f, mid = r - 0.5f - thickness * 0.5f;
        return Make("Ring", Rasterize(d, d, [=](Vec2 p) { return std::abs(glm::length(p - Vec2(r)) - mid) - thickness * 0.5f; }));
    });
}

SpriteHandle SpriteFactory::Square(int size) {
    return Cached(Key("square", {float(size)}), [=] {
        return Make("Square", Rasterize(size, size, [](Vec2) { return -1.0f; }));
    });
}

SpriteHandle SpriteFactory::Triangle(int w, int h) {
    return Cached(Key("triangle", {float(w), float(h)}), [=] {
        const std::vector<Vec2> poly{{0.5f, 0.5f}, {w - 0.5f, 0.5f}, {w * 0.5f, h - 0.5f}};
        return Make("Triangle", Rasterize(w, h, [=](Vec2 p) { return PolygonDistance(p, poly); }));
    });
}

SpriteHandle SpriteFactory::Star(int d, int points, float innerRatio) {
    return Cached(Key("star", {float(d), float(points), innerRatio}), [=] {
        const float r = d * 0.5f - 0.5f;
        // Fewer than 3 points are drawn as 3, since the key keeps the requested number while the
        // outline uses the raised one.
        const std::vector<Vec2> poly = StarPoints(Vec2(d * 0.5f), r, r * innerRatio, std::max(points, 3));
        return Make("Star", Rasterize(d, d, [=](Vec2 p) { return PolygonDistance(p, poly); }));
    });
}

SpriteHandle SpriteFactory::Line(int length, float thickness) {
    return Cached(Key("line", {float(length), thickness}), [=] {
        // Two extra rows leave space for the soft edges. The end points are inset by half the
        // thickness plus one, so for length 20 and thickness 4 they lie at 3 and 17 and the caps
        // reach 1 and 19.
        const int h = static_cast<int>(std::ceil(thickness)) + 2;
        const float half = thickness * 0.5f, cy = h * 0.5f;
        const Vec2 a(half + 1, cy), b(length - half - 1, cy);
        return Make("Line", Rasterize(length, h, [=](Vec2 p) { return SegmentDistance(p, a, b) - half; }));
    });
}

SpriteHandle SpriteFactory::Arrow(int w, int h) {
    return Cached(Key("arrow", {float(w), float(h)}), [=] {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        // The head begins at 55% of the width, and `shaft` is a half-height: a 100 by 50 arrow has
        // its head from x = 55 and a shaft 18 tall.
        const float headStart = fw * 0.55f, shaft = fh * 0.18f, cy = fh * 0.5f;
        const std::vector<Vec2> poly{{0.5f, cy - shaft}, {headStart, cy - shaft}, {headStart, 0.5f}, {fw - 0.5f, cy},
                                     {headStart, fh - 0.5f}, {headStart, cy + shaft}, {0.5f, cy + shaft}};
        return Make("Arrow", Rasterize(w, h, [=](Vec2 p) { return PolygonDistance(p, poly); }));
    });
}

// A ring, four ticks that stop `gap` short of the centre, and a centre dot.
SpriteHandle SpriteFactory::Crosshair(int size, float thickness, float gap) {
    return Cached(Key("crosshair", {float(size), thickness, gap}), [=] {
        const float c = size * 0.5f, half = thickness * 0.5f;
        const float ringMid = c - 0.5f - half - size * 0.12f;
        return Make("Crosshair", Rasterize(size, size, [=](Vec2 p) {
            // Taking absolute values folds the four quadrants together, so one box serves the left
            // and right ticks, and swapping x and y reuses it for the upper and lower ones. `gap`
            // must stay below size / 2 - 1 for the ticks to have any length. The smallest distance
            // at the end joins the parts into one shape.
            const Vec2 q = glm::abs(p - Vec2(c));
            const float ring = std::abs(glm::length(p - Vec2(c)) - ringMid) - half;
            const float tickLength = (c - 1) - gap;
            const Vec2 tickCentre(gap + tickLength * 0.5f, 0);
            const float h = BoxDistance(q, tickCentre, Vec2(tickLength * 0.5f, half), 0);
            const float v = BoxDistance(Vec2(q.y, q.x), tickCentre, Vec2(tickLength * 0.5f, half), 0);
            const float dot = CircleDistance(p, Vec2(c), thickness * 0.8f);
            return std::min({ring, h, v, dot});
        }));
    });
}

// Gold disc, a darker rim, and a raised star in the middle.
SpriteHandle SpriteFactory::Coin(int d) {
    return Cached(Key("coin", {float(d)}), [=] {
        const float r = d * 0.5f;
        const Vec2 c(r);
        const std::vector<Vec2> star = StarPoints(c, r * 0.45f, r * 0.2f, 5);
        auto t = std::make_shared<Texture>(d, d);
        // Listed from back to front, as each layer is blended over those before it. Adding the
        // offset to the sample point moves the highlight disc the opposite way, towards smaller x
        // and larger y.
        const struct Layer {
            Color color;
            std::function<float(Vec2)> sdf;
        } layers[] = {
            {Color(0.80f, 0.50f, 0.05f, 1), [=](Vec2 p) { return CircleDistance(p, c, r - 0.5f); }},
            {Color(1.00f, 0.80f, 0.20f, 1), [=](Vec2 p) { return CircleDistance(p, c, r * 0.80f); }},
            {Color(1.00f, 0.90f, 0.45f, 1), [=](Vec2 p) { return CircleDistance(p + Vec2(r * 0.08f, -r * 0.08f), c, r * 0.62f); }},
            {Color(0.88f, 0.60f, 0.08f, 1), [=](Vec2 p) { return PolygonDistance(p, star); }},
        };
        for (int y = 0; y < d; ++y) {
            for (int x = 0; x < d; ++x) {
                const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                for (const Layer& l : layers) {
                    const float a = Coverage(l.sdf(p));
                    if (a > 0) t->BlendPixel(x, y, Color(Vec3(l.color), a));
                }
            }
        }
        return Make("Coin", t);
    });
}

}  // namespace eng
