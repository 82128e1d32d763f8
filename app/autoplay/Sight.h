#pragma once
// What the bot sees of the view: the main camera, the gun in hand, the crosshair of the scope in use, the direction
// of a point as yaw and pitch in degrees (the soldier's own angles), and how many degrees a pixel of drag turns the
// aim.
#include "engine/math/Types.h"

namespace eng {
class Camera;
}

namespace vorn {
class Aim;
}

namespace vorn::app {

// Yaw about +Y and pitch about +X (negative looks up), as the soldier's Euler angles read.
struct ViewAngles {
    float pitch = 0;
    float yaw = 0;
};

class Sight {
public:
    // Null when the scene has no main camera.
    static const eng::Camera* Camera();
    // Whether the soldier holds the machine gun, which fires while the finger stays down (the gun in view says so).
    static bool MachineGun();

    // The crosshair's screen point and the angles of the ray through it.
    static eng::Vec2 CrosshairPoint(const eng::Camera& cam, const Aim& scope);
    static ViewAngles CrosshairAngles(const eng::Camera& cam, const Aim& scope);
    // The angles of the line from the camera to `world`.
    static ViewAngles AnglesTo(const eng::Camera& cam, const eng::Vec3& world);
    static ViewAngles AnglesOf(const eng::Vec3& direction);
    // The turn from `from` to `to`, each angle in (-180, 180].
    static ViewAngles Difference(const ViewAngles& from, const ViewAngles& to);
    static float Length(const ViewAngles& a);

    // Degrees of yaw per pixel of horizontal drag and of pitch per pixel of vertical drag (dragging up looks up).
    static eng::Vec2 DragDegreesPerPixel();
    // The drag in pixels that asks for the turn `turn`.
    static eng::Vec2 DragFor(const ViewAngles& turn);
};

}  // namespace vorn::app
