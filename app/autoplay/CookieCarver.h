#pragma once
// What the bot's thumb does at the sugar cookie carved as a contestant, as a player watching the screen would: once
// the needle shows, it traces the shape's outline dot by dot, in order round the shape from the dot nearest the
// needle, leaving out the dots already gone and those of pieces already broken off, slowing as it comes onto each
// dot and keeping clear of the shape's middle. Told to play the innocent, it takes the needle to the middle and
// lets go there, and the cookie cracks.
#include "app/autoplay/JoystickPilot.h"
#include "app/autoplay/SceneScan.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

namespace eng {
class Scene;
}

namespace vorn {
class Cookie;
class DetectCookieCollision;
}  // namespace vorn

namespace vorn::app {

class CookieCarver {
public:
    // Full deflection until this close to the dot steered at, then slower, but never below kMinDeflection.
    static constexpr float kSlowDistance = 0.02f;
    static constexpr float kMinDeflection = 0.4f;
    // A dot not reached in this long is passed over (it is come back to on the next round).
    static constexpr double kMaxSecondsOnADot = 2;
    // The needle keeps this far from the edge of the middle's sensors, as a player keeps off the middle.
    static constexpr float kCentreClearance = 0.006f;
    // Close enough to the middle to let go there.
    static constexpr float kRestDistance = 0.002f;

    // A sensor of the middle to keep off: where it is on the cookie's plane, and its reach (with the needle's).
    struct Keepout {
        eng::Vec2 at;
        float reach;
    };

    // Whether `scene` is the cookie carved as a contestant.
    static bool Plays(SceneScan& scan, const eng::Scene& scene);
    JoystickPilot::Wish Decide(SceneScan& scan, const eng::Scene& scene, bool innocent);
    void Reset();

    // The way to steer the needle from `needle` toward `target` on the cookie's plane (x, z as x, y): a unit
    // direction bent away from every keep-out the needle is coming near, scaled by how near the target is.
    static eng::Vec2 SteerToward(eng::Vec2 needle, eng::Vec2 target, const std::vector<Keepout>& keepouts);

    const DetectCookieCollision* target() const;
    int dotsPlanned() const { return static_cast<int>(plan_.size()); }
    bool rested() const { return rested_; }

private:
    void Plan(Cookie& cookie, const eng::Vec3& needle);
    // The next dot still to touch, moving on from those gone or given up; null when the plan is through.
    DetectCookieCollision* Next(const eng::Vec3& needle);

    std::vector<eng::Ref<DetectCookieCollision>> plan_;
    size_t next_ = 0;
    double since_ = 0;  // game time the current dot became the one steered at
    eng::Ref<Cookie> cookie_;
    bool rested_ = false;
};

}  // namespace vorn::app
