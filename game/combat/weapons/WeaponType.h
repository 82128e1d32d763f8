/*
 * Lists the two weapon kinds with fixed 32-bit integer values.
 */
#pragma once
#include <cstdint>

namespace vorn {

enum class WeaponType : int32_t { Sniper = 0, MachineGun = 1 };

}  // namespace vorn
