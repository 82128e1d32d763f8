#pragma once
// Physics layer names, as named in the project's layer table.
#include <string_view>

namespace vorn {

struct Layers {
    static constexpr std::string_view GroundLayer = "Ground";
    static constexpr std::string_view Agent = "Agent";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view Ragdoll = "Ragdoll";
    static constexpr std::string_view Terrain = "Terrain";
};

}  // namespace vorn
