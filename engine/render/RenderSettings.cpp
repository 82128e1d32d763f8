/*
 * Looks settings up as a scene service and evaluates their linear fog.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {

RenderSettings& RenderSettings::Current() { return Of(World::Current().activeScene()); }

RenderSettings& RenderSettings::Of(Scene& scene) { return scene.Service<RenderSettings>(); }

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0;
    // The floor avoids dividing by zero when start and end coincide; with 30 and 120, distance 75
    // gives 0.5.
    const float span = std::max(fogEndDistance - fogStartDistance, 1e-4f);
    return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
}

}  // namespace eng
