#pragma once
// The shapes pressed into the sugar cookie carved as a contestant, in the cookie's own plane: x to the right,
// y away from the player (the cookie's z), in metres from its middle. Every shape is a polygon that each ray from
// the middle crosses once, so a point of the outline is known by its angle alone (degrees from x toward y). The
// ring between the outline and the cookie's rim is cut into pieces along rays; each piece owns the stretch of
// outline between its two cuts.
#include "engine/math/Types.h"

#include <string_view>
#include <vector>

namespace vorn {

enum class CarvingShape { Circle, Triangle, Star, Umbrella };

class CookieOutline {
public:
    static constexpr float kCookieRadius = 0.125f;
    static constexpr int kMinPieces = 4, kMaxPieces = 8;

    static CookieOutline Of(CarvingShape shape);
    static std::string_view NameOf(CarvingShape shape);

    const std::vector<eng::Vec2>& polygon() const { return polygon_; }
    int pieceCount() const { return static_cast<int>(cuts_.size()); }
    // Where piece i begins and ends, as angles; the last ends where the first begins, a turn on.
    float PieceStart(int piece) const;
    float PieceEnd(int piece) const;
    // The centre's sensors: where they sit and how big they are.
    struct Sensor {
        eng::Vec2 at;
        float radius;
    };
    const std::vector<Sensor>& centreSensors() const { return centreSensors_; }

    // The distance from the middle to the outline along the ray at `degrees`.
    float RadiusAt(float degrees) const;
    eng::Vec2 PointAt(float degrees) const;
    // The outline from `from` to `to` degrees (to > from), its corners included, as a line of points.
    std::vector<eng::Vec2> Stretch(float from, float to) const;
    // `count` points spread evenly by length along that stretch, none on its ends.
    std::vector<eng::Vec2> Along(float from, float to, int count) const;
    static float Length(const std::vector<eng::Vec2>& line);
    // The angles of the polygon's corners that lie strictly between `from` and `to` (to > from), in order.
    std::vector<float> CornersBetween(float from, float to) const;
    // The shortest distance from `point` to the outline.
    float DistanceToOutline(eng::Vec2 point) const;
    // The angles that cut the outline into `pieces` stretches of one length, the first at `first` degrees.
    std::vector<float> EqualLengthCuts(int pieces, float first) const;

private:
    std::vector<eng::Vec2> polygon_;
    std::vector<float> cuts_;  // ascending angles, within one turn of the first
    std::vector<Sensor> centreSensors_;
};

}  // namespace vorn
