#pragma once
// Whom (or what) the bot may shoot, and where. A normal run shoots what the level marks as its targets; an
// innocent run shoots something whose shot loses the level (Shootables judges either). Only what the camera can
// see counts: the line from the camera to the spot must reach the thing before anything else.
#include "app/autoplay/Shootables.h"
#include "app/autoplay/Sight.h"
#include "engine/math/Types.h"

#include <optional>
#include <vector>

namespace eng {
class Camera;
class Component;
}  // namespace eng

namespace vorn::app {

enum class BotAim { Targets, Innocents };

class TargetFinder {
public:
    struct Choice {
        eng::Component* thing = nullptr;
        AimSpot spot;
    };

    static bool IsEligible(const eng::Component& thing, BotAim aim);
    // Half the spot's angular size seen from the camera, degrees.
    static float AngularRadius(const eng::Camera& cam, const AimSpot& spot);
    static bool Visible(const eng::Camera& cam, const eng::Component& thing, const AimSpot& spot);
    // The thing's first spot the camera sees.
    static std::optional<AimSpot> VisibleSpot(const eng::Camera& cam, const eng::Component& thing);
    // The eligible, visible thing quickest to hit from where the crosshair looks: the smallest turn for its size
    // (a near head before a far one, a whole panel before a head beside it); none when there is none. With a
    // clearance (degrees), a target seen within that angle of an innocent is left alone: the spray of held fire
    // around it would hit the innocent too.
    static Choice Choose(const std::vector<eng::Component*>& things, const eng::Camera& cam,
                         const ViewAngles& crosshair, BotAim aim, float innocentClearance = 0);
};

}  // namespace vorn::app
