#pragma once
// Collider and object tags, as named in the scenes.
#include <string_view>

namespace vorn {

struct Tags {
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Agent = "Agent";
    static constexpr std::string_view Ragdoll = "Ragdoll";
    // Every ragdoll collider of a character except its head.
    static constexpr std::string_view DamageCollider = "DamageCollider";
    static constexpr std::string_view CriticalArea = "CriticalArea";
    static constexpr std::string_view PhyCollider = "PhyCollider";
    // The finish trigger of the red-light levels.
    static constexpr std::string_view GreenLine = "GreenLine";
    // A hit on the head collider is a headshot.
    static constexpr std::string_view Head = "Head";
    // The carving needle of the cookie levels.
    static constexpr std::string_view Needle = "Needle";
    // The tug-of-war finish.
    static constexpr std::string_view FinishPoint = "FinishPoint";
};

}  // namespace vorn
