#pragma once
// How the bot runs red light, green light as a contestant. It reads the light bar as a player does: the bar is
// emptied when green begins and fills red as the doll's song runs out, so how fast it fills tells the seconds left.
// The bot holds the stick from the start of each green, steers for the finish line round the contestants in its
// way, and lets go a safe margin before red; once let go it waits for the next green. Playing the innocent (to lose) it
// presses on green and keeps holding through red.
#include "app/autoplay/JoystickPilot.h"
#include "app/autoplay/SceneScan.h"
#include "engine/math/Types.h"

namespace eng {
class Scene;
}

namespace vorn::app {

class RedLightRunner {
public:
    // Let go this long before red: a few frames more than the frame the release takes to arrive.
    static constexpr double kSafetySeconds = 0.35;
    static constexpr float kStick = 0.9f;  // how far the thumb pushes, in radii: well past the dead zone
    // Aim a little beyond the line, so the last step still goes forward.
    static constexpr float kPastTheLine = 2;
    // A contestant this far ahead and this close to the player's lane is passed: the player steps away from it.
    static constexpr float kLookAhead = 3;
    static constexpr float kPassWidth = 0.9f;
    static constexpr float kSidestep = 0.8f;  // sideways over forwards while passing

    // Whether `scene` is this level: the player's contestant is there.
    static bool Plays(SceneScan& scan, const eng::Scene& scene);

    // What the thumb should do this frame.
    JoystickPilot::Wish Decide(SceneScan& scan, const eng::Scene& scene, bool innocent);

    // One look at the bar: whether it is shown, its fill, at game time `now`.
    void Observe(bool shown, float fill, double now);
    // Whether to hold the stick now (Observe first).
    bool Hold(bool innocent);
    bool green() const { return green_; }
    // From the fill and how fast it grows; a very large number while that is not known.
    double SecondsLeft() const;
    void Reset();

private:
    // Which way to pass the nearest contestant in the way: -1 left, 1 right, 0 none in the way.
    static float PassSide(SceneScan& scan, const eng::Scene& scene, const eng::Vec3& at);

    float lastFill_ = -1;
    double lastTime_ = 0;
    double rate_ = 0;  // fill per second
    bool green_ = false;
    bool letGo_ = false;  // this green's run is over
    bool holding_ = false;
};

}  // namespace vorn::app
