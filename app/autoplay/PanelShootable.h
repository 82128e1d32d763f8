#pragma once
// The glass bridge's panels as things to shoot. The false panel under a contestant who became the target is a
// target too (the contestant falls with it); a tempered panel is an innocent (shooting one loses the level); a
// false panel nobody stands on, or a broken one, is neither. A panel is aimed at its pane: halfway out to each
// side first, where the contestant standing on the middle hides nothing, then the middle.
#include "app/autoplay/SceneScan.h"
#include "app/autoplay/Shootables.h"

#include <optional>
#include <string>
#include <vector>

namespace vorn::app {

class PanelShootable {
public:
    // How far from the pane's middle the other spots lie, and the margin a shot there has: metres.
    static constexpr float kSpotOffset = 0.35f;
    static constexpr float kSpotRadius = 0.3f;

    static void Collect(SceneScan& scan, const eng::Scene& scene, std::vector<eng::Component*>& out);
    static std::optional<Verdict> Judge(const eng::Component& thing);
    static void Spots(const eng::Component& thing, std::vector<AimSpot>& out);
    static std::string Describe(const eng::Component& thing);
};

}  // namespace vorn::app
