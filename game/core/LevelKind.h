#pragma once
// What sort of level a level controller runs; the level sequence picks the next scene from it.
#include <cstdint>

namespace vorn {

enum class LevelKind : int32_t {
    Regular = 0,
    Bonus = 1,
    Hardcore = 2,
    Tutorial = 3,
};

}  // namespace vorn
