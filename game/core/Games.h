#pragma once
// The fixed rotations of the four regular levels. The remote variable LEVEL_LOOP_ID picks one; an index
// outside the list picks the first.
#include "game/core/SceneIndex.h"

#include <array>
#include <vector>

namespace vorn {

class Games {
public:
    static const std::array<std::vector<SceneIndex>, 3>& sortedList();
    static const std::vector<SceneIndex>& SortedGamesList();
};

}  // namespace vorn
