#pragma once
// The tug of war's rope as a thing to shoot: the losing team's part is a target once it is highlighted (the team
// hangs from it) and until it is cut; before that, and after, it is neither. It is aimed at its links, from the end
// where it hangs from the winners' part down, where no body hangs in front of it first.
#include "app/autoplay/SceneScan.h"
#include "app/autoplay/Shootables.h"

#include <optional>
#include <string>
#include <vector>

namespace vorn::app {

class RopeShootable {
public:
    static void Collect(SceneScan& scan, const eng::Scene& scene, std::vector<eng::Component*>& out);
    static std::optional<Verdict> Judge(const eng::Component& thing);
    static void Spots(const eng::Component& thing, std::vector<AimSpot>& out);
    static std::string Describe(const eng::Component& thing);
};

}  // namespace vorn::app
