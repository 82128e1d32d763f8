#pragma once
// Who the bot may shoot and where their heads are. A normal run shoots the level's targets (alive, marked as
// targets, their label allowed); an innocent run shoots a living contestant who is not a target. Only heads the
// camera can see count: the line from the camera must reach the head before anything else.
#include "app/autoplay/Sight.h"
#include "engine/math/Types.h"

#include <vector>

namespace eng {
class Camera;
class Collider;
}  // namespace eng

namespace vorn {
class Agent;
}

namespace vorn::app {

enum class BotAim { Targets, Innocents };

class TargetFinder {
public:
    static bool IsEligible(const Agent& agent, BotAim aim);
    // The agent's collider tagged "Head"; null when it has none.
    static const eng::Collider* HeadOf(const Agent& agent);
    static eng::Vec3 HeadPoint(const eng::Collider& head);
    // Half the head's angular size seen from the camera, degrees.
    static float HeadAngularRadius(const eng::Camera& cam, const eng::Collider& head);
    static bool Visible(const eng::Camera& cam, const Agent& agent, const eng::Collider& head);
    // The eligible, visible agent needing the smallest turn from where the crosshair looks; null when none.
    static Agent* Choose(const std::vector<Agent*>& agents, const eng::Camera& cam, const ViewAngles& crosshair,
                         BotAim aim);
};

}  // namespace vorn::app
