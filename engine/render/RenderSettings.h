#pragma once
// Light, fog and sky of one scene (a scene service): one directional light
// plus ambient, linear distance fog, and the sky the cameras clear to.
#include "engine/math/Types.h"

namespace eng {

class Scene;

struct RenderSettings {
    Color ambientLight{0.45f, 0.47f, 0.52f, 1};
    Vec3 lightDirection{0.35f, -0.85f, 0.4f};  // the way the light travels
    Color lightColor{0.75f, 0.72f, 0.66f, 1};
    bool fog = false;
    Color fogColor{0.72f, 0.80f, 0.88f, 1};
    float fogStartDistance = 30;
    float fogEndDistance = 120;
    Color skyColor{0.36f, 0.58f, 0.86f, 1};      // towards the zenith
    Color horizonColor{0.78f, 0.86f, 0.93f, 1};  // used when fog is off

    // The settings of the active scene.
    static RenderSettings& Current();
    static RenderSettings& Of(Scene& scene);
    // 0 before the fog starts, 1 past its end.
    float FogFactor(float distance) const;
};

}  // namespace eng
