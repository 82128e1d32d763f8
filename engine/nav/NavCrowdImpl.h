#pragma once
// Private to engine/nav: the Detour crowd behind a NavCrowd; only engine/nav/*.cpp include it.
#include "engine/nav/NavCrowd.h"

#include <DetourCrowd.h>

namespace eng {

struct NavCrowdImpl {
    dtCrowd crowd;

    // Detour's getAgent only reads, but is not const.
    const dtCrowdAgent& agent(int index) { return *crowd.getAgent(index); }
};

}  // namespace eng
