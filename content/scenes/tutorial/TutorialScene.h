#pragma once
// The tutorial: a short red-light field with a handful of contestants and the doll, two of whom are caught
// moving at the first red light so that both gestures get taught. No guards and no timers: it cannot be lost.
// When both are dead the reward screen pays the first coins and leads to the first regular level.
namespace eng {
class Scene;
}

namespace vorn {

class TutorialScene {
public:
    static constexpr int kContestants = 6;  // few enough to tell apart, enough to look like a game
    static constexpr int kCaught = 2;       // a second target teaches that a hunt goes on after a kill
    static constexpr int kCaughtInPhase = 0;
    static constexpr float kFieldLength = 20;  // short: the targets stand close enough for an easy first shot
    static constexpr int kMapVariant = 0;

    static void Build(eng::Scene& scene);
};

}  // namespace vorn
