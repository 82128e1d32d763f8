#pragma once
// The side a level timer counts for: Gamer is the contestants' time (the guard must act before it runs out),
// Player is the player's own time.
#include <cstdint>

namespace vorn {

enum class Team : int32_t {
    Player = 0,
    Vorn = 1,
    Gamer = 2,
};

}  // namespace vorn
