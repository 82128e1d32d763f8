#pragma once
// The doll's light in red light, green light.
#include <cstdint>

namespace vorn {

enum class LightState : int32_t {
    Green = 0,
    Red = 1,
};

}  // namespace vorn
