#include "content/prefabs/CookieOutline.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace vorn {
namespace {

using eng::Vec2;

constexpr float kPi = 3.14159265358979f;
constexpr float kTurn = 360;

float Radians(float degrees) { return degrees * kPi / 180; }
float Degrees(float radians) { return radians * 180 / kPi; }
Vec2 Direction(float degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// In [0, 360).
float AngleOf(Vec2 p) {
    const float a = Degrees(std::atan2(p.y, p.x));
    return a < 0 ? a + kTurn : a;
}

// `degrees` moved by whole turns into [from, from + 360).
float From(float from, float degrees) {
    float a = std::fmod(degrees - from, kTurn);
    if (a < 0) a += kTurn;
    return from + a;
}

// A sensor of the centre at (x, y), `radius` big.
constexpr CookieOutline::Sensor SensorAt(float x, float y, float radius) { return {{x, y}, radius}; }

constexpr float kCircleRadius = 0.072f;
constexpr int kCircleCorners = 48;
// The triangle's and the star's points reach this far from the middle, clear of the rim.
constexpr float kPointRadius = 0.088f;
constexpr float kStarInnerRadius = 0.04f;
constexpr int kStarPoints = 5;
// The umbrella: a dome over a scalloped edge, with a straight handle below.
constexpr float kDomeRadius = 0.088f;
constexpr float kEdgeDepth = 0.022f;  // the canopy's edge below the middle
constexpr float kScallop = 0.007f;    // how far each scallop rises between two ribs
constexpr int kScallopsPerSide = 2;
constexpr float kHandleHalfWidth = 0.007f;
constexpr float kHandleLength = 0.085f;  // the handle's end below the middle
constexpr float kUmbrellaStep = 2;       // degrees between the samples of the curved parts

// The pieces: four to eight to a cookie, each long enough along the outline for a row of sensors.
constexpr int kCirclePieces = 6;
constexpr float kCircleFirstCut = 30;  // no cut right under the needle's start, below the middle
constexpr int kTrianglePieces = 6;
constexpr float kTriangleFirstCut = 30;  // at the corners and the middles of the sides
constexpr int kUmbrellaPieces = 7;       // of one length each: the dome and the edge are long, the handle short
// The centre's sensors: a big one in the middle, smaller ones out toward the corners the shape has.
const CookieOutline::Sensor kCircleCentre[] = {SensorAt(0, 0, 0.014f), SensorAt(0.025f, 0.025f, 0.01f),
                                               SensorAt(-0.025f, 0.025f, 0.01f), SensorAt(-0.025f, -0.025f, 0.01f),
                                               SensorAt(0.025f, -0.025f, 0.01f)};
const CookieOutline::Sensor kTriangleCentre[] = {SensorAt(0, 0, 0.012f), SensorAt(0, 0.04f, 0.008f),
                                                 SensorAt(-0.0346f, -0.02f, 0.008f), SensorAt(0.0346f, -0.02f, 0.008f)};
const CookieOutline::Sensor kStarMiddle = SensorAt(0, 0, 0.014f);
constexpr float kStarArmSensorAt = 0.036f;  // from the middle, toward each point
constexpr float kStarArmSensor = 0.006f;
const CookieOutline::Sensor kUmbrellaCentre[] = {SensorAt(0, 0.035f, 0.012f), SensorAt(-0.04f, 0.012f, 0.009f),
                                                 SensorAt(0.04f, 0.012f, 0.009f)};

std::vector<Vec2> Regular(int corners, float radius, float firstDegrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i) {
        out.push_back(Direction(firstDegrees + kTurn * static_cast<float>(i) / corners) * radius);
    }
    return out;
}

std::vector<Vec2> Star() {
    std::vector<Vec2> out;
    for (int i = 0; i < 2 * kStarPoints; ++i) {
        const float r = i % 2 == 0 ? kPointRadius : kStarInnerRadius;
        out.push_back(Direction(90 + 180.0f * static_cast<float>(i) / kStarPoints) * r);
    }
    return out;
}

// The canopy's edge between the dome's ends and the handle: straight, rising in a scallop between two ribs.
float EdgeHeight(float x) {
    const float end = kDomeRadius * std::sqrt(1 - (kEdgeDepth / kDomeRadius) * (kEdgeDepth / kDomeRadius));
    const float span = (end - kHandleHalfWidth) / kScallopsPerSide;
    const float u = std::clamp((std::abs(x) - kHandleHalfWidth) / span, 0.0f, static_cast<float>(kScallopsPerSide));
    const float frac = u - std::floor(u);
    return -kEdgeDepth + kScallop * std::sin(kPi * frac);
}

// Along the ray at `degrees` (below the middle): the scalloped edge, or through the handle's opening its sides
// and end.
float UmbrellaBelow(float degrees) {
    const Vec2 d = Direction(degrees);
    const float down = -d.y;
    const bool opening = std::abs(d.x) * kEdgeDepth < kHandleHalfWidth * down;
    if (opening) {
        const float side = std::abs(d.x) > 1e-6f ? kHandleHalfWidth / std::abs(d.x) : std::numeric_limits<float>::max();
        return std::min(side, kHandleLength / down);
    }
    float r = kEdgeDepth / down;
    for (int i = 0; i < 6; ++i) r = -EdgeHeight(r * d.x) / down;  // settles in a few steps: the edge is flat-ish
    return r;
}

std::vector<Vec2> Umbrella() {
    const float domeEnd = Degrees(std::asin(kEdgeDepth / kDomeRadius));
    const float opening = Degrees(std::atan(kHandleHalfWidth / kEdgeDepth));
    const float handleEnd = Degrees(std::atan(kHandleHalfWidth / kHandleLength));
    std::vector<float> angles;
    for (float a = -domeEnd; a < 180 + domeEnd; a += kUmbrellaStep) angles.push_back(a);
    angles.push_back(180 + domeEnd);
    // The edge's corners: the ribs between the scallops, the handle's opening and its end.
    const float end = kDomeRadius * std::cos(Radians(domeEnd));
    for (int k = 0; k <= kScallopsPerSide; ++k) {
        const float x = kHandleHalfWidth + (end - kHandleHalfWidth) * static_cast<float>(k) / kScallopsPerSide;
        angles.push_back(AngleOf({-x, -kEdgeDepth}));
        angles.push_back(AngleOf({x, -kEdgeDepth}));
    }
    for (float a : {270 - opening, 270 + opening, 270 - handleEnd, 270 + handleEnd}) angles.push_back(a);
    for (float a = 180 + domeEnd + kUmbrellaStep; a < kTurn - domeEnd; a += kUmbrellaStep) angles.push_back(a);
    for (float& a : angles) a = From(0, a);
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return b - a < 0.05f; }),
                 angles.end());
    std::vector<Vec2> out;
    for (float a : angles) {
        const bool dome = a <= 180 + domeEnd || a >= kTurn - domeEnd;
        out.push_back(Direction(a) * (dome ? kDomeRadius : UmbrellaBelow(a)));
    }
    return out;
}

std::vector<float> EvenCuts(int pieces, float first) {
    std::vector<float> out;
    for (int i = 0; i < pieces; ++i) out.push_back(first + kTurn * static_cast<float>(i) / pieces);
    return out;
}

}  // namespace

std::string_view CookieOutline::NameOf(CarvingShape shape) {
    switch (shape) {
        case CarvingShape::Circle:
            return "Circle";
        case CarvingShape::Triangle:
            return "Triangle";
        case CarvingShape::Star:
            return "Star";
        case CarvingShape::Umbrella:
            return "Umbrella";
    }
    return "";
}

// Each shape's pieces and centre sensors: every sensor of the centre keeps at least a needle's width plus a
// centimetre inside the outline, so tracing the outline never touches it.
CookieOutline CookieOutline::Of(CarvingShape shape) {
    CookieOutline o;
    switch (shape) {
        case CarvingShape::Circle:
            o.polygon_ = Regular(kCircleCorners, kCircleRadius, 0);
            o.cuts_ = EvenCuts(kCirclePieces, kCircleFirstCut);
            o.centreSensors_.assign(std::begin(kCircleCentre), std::end(kCircleCentre));
            break;
        case CarvingShape::Triangle:
            o.polygon_ = Regular(3, kPointRadius, 90);
            o.cuts_ = EvenCuts(kTrianglePieces, kTriangleFirstCut);
            o.centreSensors_.assign(std::begin(kTriangleCentre), std::end(kTriangleCentre));
            break;
        case CarvingShape::Star:
            o.polygon_ = Star();
            o.cuts_ = EvenCuts(kStarPoints, 90 - 36);  // at the inner corners: a point to each piece
            o.centreSensors_.push_back(kStarMiddle);
            for (int i = 0; i < kStarPoints; ++i) {
                const Vec2 at = Direction(90 + kTurn * static_cast<float>(i) / kStarPoints) * kStarArmSensorAt;
                o.centreSensors_.push_back({at, kStarArmSensor});
            }
            break;
        case CarvingShape::Umbrella:
            o.polygon_ = Umbrella();
            o.cuts_ = o.EqualLengthCuts(kUmbrellaPieces, 90);
            o.centreSensors_.assign(std::begin(kUmbrellaCentre), std::end(kUmbrellaCentre));
            break;
    }
    return o;
}

float CookieOutline::PieceStart(int piece) const { return cuts_[static_cast<size_t>(piece)]; }

float CookieOutline::PieceEnd(int piece) const {
    const size_t next = static_cast<size_t>(piece) + 1;
    return next < cuts_.size() ? cuts_[next] : cuts_.front() + kTurn;
}

// The farthest crossing of the ray with any side: a ray through a corner crosses both its sides there.
float CookieOutline::RadiusAt(float degrees) const {
    const Vec2 d = Direction(degrees);
    float best = 0;
    for (size_t i = 0, n = polygon_.size(); i < n; ++i) {
        const Vec2 a = polygon_[i], b = polygon_[(i + 1) % n];
        const Vec2 side = b - a;
        const float denom = Cross(d, side);
        if (std::abs(denom) < 1e-9f) continue;
        const float t = Cross(a, side) / denom;
        const float s = Cross(a, d) / denom;
        if (t > 0 && s >= -1e-5f && s <= 1 + 1e-5f) best = std::max(best, t);
    }
    return best;
}

eng::Vec2 CookieOutline::PointAt(float degrees) const { return Direction(degrees) * RadiusAt(degrees); }

std::vector<float> CookieOutline::CornersBetween(float from, float to) const {
    std::vector<float> out;
    for (const Vec2& corner : polygon_) {
        const float a = From(from, AngleOf(corner));
        if (a > from + 1e-4f && a < to - 1e-4f) out.push_back(a);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<eng::Vec2> CookieOutline::Stretch(float from, float to) const {
    std::vector<Vec2> line{PointAt(from)};
    for (float a : CornersBetween(from, to)) line.push_back(PointAt(a));
    line.push_back(PointAt(to));
    return line;
}

float CookieOutline::Length(const std::vector<eng::Vec2>& line) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += glm::distance(line[i - 1], line[i]);
    return total;
}

std::vector<eng::Vec2> CookieOutline::Along(float from, float to, int count) const {
    const std::vector<Vec2> line = Stretch(from, to);
    const float total = Length(line);
    std::vector<Vec2> out;
    size_t segment = 1;
    float walked = 0;  // length of the line before `segment`
    for (int k = 0; k < count; ++k) {
        const float wanted = total * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        while (segment + 1 < line.size() && walked + glm::distance(line[segment - 1], line[segment]) < wanted) {
            walked += glm::distance(line[segment - 1], line[segment]);
            ++segment;
        }
        const float length = glm::distance(line[segment - 1], line[segment]);
        const float t = length > 0 ? (wanted - walked) / length : 0;
        out.push_back(line[segment - 1] + (line[segment] - line[segment - 1]) * std::clamp(t, 0.0f, 1.0f));
    }
    return out;
}

std::vector<float> CookieOutline::EqualLengthCuts(int pieces, float first) const {
    constexpr float kStep = 0.25f;  // degrees between the samples the length is measured on
    std::vector<float> lengths{0};
    // The corners of the polygon are samples too, so each measured step is straight.
    std::vector<float> samples = CornersBetween(first, first + kTurn);
    for (float a = first; a < first + kTurn; a += kStep) samples.push_back(a);
    samples.push_back(first + kTurn);
    std::sort(samples.begin(), samples.end());
    for (size_t i = 1; i < samples.size(); ++i) {
        lengths.push_back(lengths.back() + glm::distance(PointAt(samples[i - 1]), PointAt(samples[i])));
    }
    std::vector<float> cuts;
    for (int k = 0; k < pieces; ++k) {
        const float wanted = lengths.back() * static_cast<float>(k) / static_cast<float>(pieces);
        const auto it = std::lower_bound(lengths.begin(), lengths.end(), wanted);
        cuts.push_back(samples[static_cast<size_t>(it - lengths.begin())]);
    }
    return cuts;
}

float CookieOutline::DistanceToOutline(eng::Vec2 point) const {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0, n = polygon_.size(); i < n; ++i) {
        const Vec2 a = polygon_[i], b = polygon_[(i + 1) % n];
        const Vec2 side = b - a;
        const float len2 = glm::dot(side, side);
        const float t = len2 > 0 ? std::clamp(glm::dot(point - a, side) / len2, 0.0f, 1.0f) : 0;
        best = std::min(best, glm::distance(point, a + side * t));
    }
    return best;
}

}  // namespace vorn
