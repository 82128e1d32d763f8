#include "game/combat/util/BitMask.h"

namespace vorn {

// All operations are constexpr in the header; checked here so a regression breaks the build.
static_assert(BitMask::HasAll(0b1011, 0b0011));
static_assert(!BitMask::HasAny(0b1011, 0));

}  // namespace vorn
